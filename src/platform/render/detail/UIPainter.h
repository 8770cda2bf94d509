#pragma once
#include <glm/glm.hpp>

#include "platform/ui/UIDrawList.h"

class Image;
class Text;
struct UIFrameReport;

/// Draws one UI element's graphics with ImGui (inside a UI frame): images
/// (plain, filled bars and radial fills, sprites and render textures,
/// rotated about their pivot) and texts (rich text, wrapped in the
/// rectangle, aligned). Screen positions are y up; ImGui's are y down.
class UIPainter {
public:
    /// With a report, notes each picture and text it draws.
    explicit UIPainter(const glm::vec2& screenSize, UIFrameReport* report = nullptr)
        : screen_(screenSize), report_(report) {}
    void DrawImage(const UIDrawList::Element& element, const Image& image,
                   const glm::vec4& color) const;
    void DrawText(const UIDrawList::Element& element, const Text& text,
                  const glm::vec4& color) const;

private:
    glm::vec2 ToImGui(const glm::vec2& screen) const {
        return glm::vec2(screen.x, screen_.y - screen.y);
    }
    glm::vec2 screen_;
    UIFrameReport* report_;
};
