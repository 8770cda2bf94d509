#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class Texture;

/// One picture a UI image can show: a whole texture or a region of an
/// atlas. `uvMin`/`uvMax` are as the UI draws them: (0, 0) is the first
/// pixel row in memory, shown at the top. A sliced image keeps `border`
/// pixels of each edge unstretched and draws them `borderUnits` canvas
/// units wide.
struct UISprite {
    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    float border = 0.0f;
    float borderUnits = 0.0f;
    /// Width over height in pixels (1 for a whole texture of unknown shape).
    float aspect = 1.0f;
};

/// The pictures UI images show, by the sprite names the content uses
/// (`Image::sprite`). A render texture can be registered too: the map
/// camera's picture in the HUD is an image whose sprite names it.
/// Process-wide; an image whose sprite is not registered draws its colour
/// (and the UI view reports it missing).
class UISprites {
public:
    static void Register(std::string name, std::shared_ptr<Texture> texture);
    static void Register(std::string name, UISprite sprite);
    static std::shared_ptr<Texture> Find(std::string_view name);
    static std::optional<UISprite> FindSprite(std::string_view name);
    static bool Has(std::string_view name);
    /// Every registered name, in order.
    static std::vector<std::string> Names();
    static void Remove(std::string_view name);
    static void Clear();
};
