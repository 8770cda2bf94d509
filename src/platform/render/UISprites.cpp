/*
 * Keeps one process-wide map from names to sprites. Both `Register` forms end in the same
 * assignment, so a repeated name replaces the earlier sprite. Lookups hand out copies that share
 * ownership of the texture, which therefore survives `Remove` and `Clear`.
 */
#include "platform/render/UISprites.h"

#include <map>

#include "platform/render/Texture.h"

namespace {
// Made on first use, so it is ready even for calls during static initialisation. `std::less<>`
// allows lookups by `string_view` without building a string.
std::map<std::string, UISprite, std::less<>>& Sprites() {
    static std::map<std::string, UISprite, std::less<>> sprites;
    return sprites;
}
}  // namespace

void UISprites::Register(std::string name, std::shared_ptr<Texture> texture) {
    UISprite sprite;
    // Read before the pointer is moved away; 256 × 128 gives 2.
    if (texture && texture->height() > 0)
        sprite.aspect =
            static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    sprite.texture = std::move(texture);
    Register(std::move(name), std::move(sprite));
}

void UISprites::Register(std::string name, UISprite sprite) {
    Sprites()[std::move(name)] = std::move(sprite);
}

// Null also for a name registered without a texture; `Has` tells the two apart.
std::shared_ptr<Texture> UISprites::Find(std::string_view name) {
    auto it = Sprites().find(name);
    return it == Sprites().end() ? nullptr : it->second.texture;
}

std::optional<UISprite> UISprites::FindSprite(std::string_view name) {
    auto it = Sprites().find(name);
    if (it == Sprites().end()) return std::nullopt;
    return it->second;
}

bool UISprites::Has(std::string_view name) {
    return Sprites().find(name) != Sprites().end();
}

std::vector<std::string> UISprites::Names() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : Sprites())
        names.push_back(name);
    return names;
}

void UISprites::Remove(std::string_view name) {
    if (auto it = Sprites().find(name); it != Sprites().end()) Sprites().erase(it);
}

void UISprites::Clear() {
    Sprites().clear();
}
