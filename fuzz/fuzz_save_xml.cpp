// Fuzzes the XML form of the save records (the slot list and the vehicle
// records) with arbitrary bytes. Besides never crashing, hanging or running
// out of memory, records it accepts must write, read back and write again to
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfRecordXml.h"

namespace {

void Check(const NrbfRecordLayout& layout, std::span<const std::uint8_t> bytes) {
    const auto records = NrbfRecordXml::Read(layout, bytes);
    if (!records) return;
    const std::string written = NrbfRecordXml::Write(layout, records.Value());
    const auto back = NrbfRecordXml::Read(
        layout, {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    if (!back || NrbfRecordXml::Write(layout, back.Value()) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(SaveRecordLayouts::GameSlot(), {data, size});
    Check(SaveRecordLayouts::VehicleData(), {data, size});
    return 0;
}
