/*
 * Keeps a process-wide map from sprite name to texture; registering a name again replaces its
 * texture, and the map shares ownership until the entry goes.
 */
#include "platform/render/UISprites.h"

#include <map>

#include "platform/render/Texture.h"

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Sprites() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> sprites;
    return sprites;
}
}  // namespace

void UISprites::Register(std::string name, std::shared_ptr<Texture> texture) {
    Sprites()[std::move(name)] = std::move(texture);
}

std::shared_ptr<Texture> UISprites::Find(std::string_view name) {
    auto it = Sprites().find(name);
    return it == Sprites().end() ? nullptr : it->second;
}

void UISprites::Remove(std::string_view name) {
    // Erasing by iterator lets the string_view lookup serve without building a std::string key.
    if (auto it = Sprites().find(name); it != Sprites().end()) Sprites().erase(it);
}

void UISprites::Clear() {
    Sprites().clear();
}
