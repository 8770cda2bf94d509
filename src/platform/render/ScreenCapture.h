#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"

/// Screenshots: the frame being drawn is written as a PNG once the render
/// system has drawn it (UI included). Without a window nothing is written
/// and `screenshotTaken` reports failure.
///
/// A name without a folder goes to the screenshot folder: $CITYBUS_SCREENSHOT_DIR,
/// else "screenshots" in the persistent data folder ($CITYBUS_DATA_DIR, else
/// $XDG_DATA_HOME/citybus, else ~/.local/share/citybus). ".png" is added to a
/// name without an extension.
class ScreenCapture {
public:
    /// Asks for a screenshot of this frame at `superSize` times the window's
    /// resolution (1…4).
    static void CaptureScreenshot(std::string_view fileName, int superSize = 1);
    /// The file a name is written to.
    static std::string ResolvePath(std::string_view fileName);

    struct Request {
        std::string path;
        int superSize = 1;
    };
    /// The requests since the last call (the render system takes them).
    static std::vector<Request> TakePending();
    /// Raised by the render system: the file and whether it was written.
    static Event<const std::string&, bool> screenshotTaken;
};
