/*
 * Queues screenshot requests, each a resolved path with a scale held within 1 to 4, until
 * `TakePending` collects them.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/storage/PersistentDataFolder.h"

namespace {
std::vector<ScreenCapture::Request>& Pending() {
    static std::vector<ScreenCapture::Request> pending;
    return pending;
}

std::filesystem::path ScreenshotFolder() {
    if (const char* dir = std::getenv("CITYBUS_SCREENSHOT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(PersistentDataFolder::ResolvedPath()) / "screenshots";
}
}  // namespace

Event<const std::string&, bool> ScreenCapture::screenshotTaken;

std::string ScreenCapture::ResolvePath(std::string_view fileName) {
    std::filesystem::path path(fileName);
    if (!path.has_extension()) path += ".png";
    // A relative name with a folder stays relative to the working directory: `shots/a` becomes
    // `shots/a.png`, not a file in the screenshot folder.
    if (path.is_absolute() || path.has_parent_path()) return path.string();
    return (ScreenshotFolder() / path).string();
}

void ScreenCapture::CaptureScreenshot(std::string_view fileName, int superSize) {
    Pending().push_back(Request{ResolvePath(fileName), std::clamp(superSize, 1, 4)});
}

std::vector<ScreenCapture::Request> ScreenCapture::TakePending() {
    // Swapping with an empty list also clears the queue, so each request is handed out once.
    std::vector<Request> taken;
    taken.swap(Pending());
    return taken;
}
