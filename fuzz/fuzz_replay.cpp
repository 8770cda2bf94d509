// Fuzzes the reader of input recordings (the files --record writes and
// --replay plays) with arbitrary text. Besides never crashing, hanging or
// running out of memory, a recording it accepts holds at most six hours of
// frames, never more than its header says, all of them when it has its end
// line, and writes, reads back and writes again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/autopilot/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = InputRecording::FromText(text, error);
    if (!recording) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::size_t frames = recording->frames.size();
    if (frames > InputRecording::kMostFrames || frames > recording->recordedFrames) std::abort();
    if (recording->complete && frames != recording->recordedFrames) std::abort();
    const std::string written = recording->ToText();
    const auto back = InputRecording::FromText(written, error);
    if (!back || !back->complete || back->frames != recording->frames) std::abort();
    if (back->ToText() != written) std::abort();
    return 0;
}
