// Fuzzes the city file reader with arbitrary text. Besides never crashing,
// hanging or running out of memory, a city it accepts must survive being
// written: the written file reads back, and writes again to the same text,
// since the reader and the writer walk the same field tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "roads/CityFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CityFile::City city;
    std::string error;
    if (!CityFile::Parse(text, "fuzz.json", city, error)) return 0;
    const std::string written = CityFile::ToJson(city);
    CityFile::City again;
    if (!CityFile::Parse(written, "fuzz.json", again, error)) std::abort();
    if (CityFile::ToJson(again) != written) std::abort();
    return 0;
}
