// Fuzzes the reader of the autopilot's and the player's input recordings
// (replay files) with arbitrary text. Besides never crashing, hanging or
// running out of memory, a recording it accepts must write, read back and
// write again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/autopilot/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = InputRecording::FromText(text, error);
    if (!recording) return 0;
    const std::string written = recording->ToText();
    const auto back = InputRecording::FromText(written, error);
    if (!back || back->ToText() != written) std::abort();
    return 0;
}
