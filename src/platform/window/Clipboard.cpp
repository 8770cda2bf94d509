/*
 * Holds the last text in a function-local static and passes it to SDL only while video is running.
 */
#include "platform/window/Clipboard.h"

#include <SDL.h>

#include "platform/runtime/Debug.h"

namespace {

std::string& Last() {
    static std::string text;
    return text;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    // Stored first, so LastText returns it even when copying fails.
    Last() = std::string(text);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_SetClipboardText(Last().c_str()) != 0) {
        Debug::LogWarning(std::string("Clipboard: could not copy: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Clipboard::LastText() {
    return Last();
}
