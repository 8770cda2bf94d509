#pragma once
#include <memory>
#include <string>
#include <string_view>

class Texture;

/// The pictures UI images show, by the sprite names the content uses
/// (`Image::sprite`). A render texture can be registered too: the map
/// camera's picture in the HUD is an image whose sprite names it.
/// Process-wide; an image whose sprite is not registered draws its colour.
class UISprites {
public:
    static void Register(std::string name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> Find(std::string_view name);
    static void Remove(std::string_view name);
    static void Clear();
};
