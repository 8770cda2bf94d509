// Fuzzes the save-file reader with arbitrary bytes. Besides never crashing,
// hanging or running out of memory, a stream it accepts must survive the rest
// of the pipeline: writing it, and, when the written bytes read back, writing
// those again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/serialization/NrbfJson.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfRecordJson.h"
#include "platform/serialization/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = NrbfReader::Read(std::span(data, size));
    if (!document) return 0;
    NrbfJson::ToJson(document.Value())
        .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    NrbfRecordJson::ListToJson(document.Value());
    const auto written = NrbfWriter::Write(document.Value());
    if (!written) return 0;
    const auto reread = NrbfReader::Read(written.Value());
    if (!reread) return 0;
    const auto rewritten = NrbfWriter::Write(reread.Value());
    if (!rewritten || rewritten.Value() != written.Value()) std::abort();
    return 0;
}
