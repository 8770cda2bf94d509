#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

/// What a radio station broadcasts: its sound as an endless (or, for the
/// player's own music, ending) stream, what is on, and the notices the
/// player should see (a music file that could not be played).
class RadioProgramme : public AudioStream {
public:
    /// What is on now: "Harbour Lights - Night Shift", "Traffic and travel".
    virtual std::string NowPlaying() const = 0;
    /// The notices since the last call, oldest first.
    virtual std::vector<std::string> TakeNotices() { return {}; }
};
