#pragma once
#include <string>

#include <glm/glm.hpp>

class GameObject;
class Text;
class Transform;

/// The pieces the stand-in overlays (the driving overlay, the level's
/// status) are made of: UI elements on the UI layer, their dark panels and
/// texts of one style.
namespace OverlayText {

constexpr int kUiLayer = 5;
inline const glm::vec4 kPanelColor(0.05f, 0.07f, 0.1f, 0.78f);
inline const glm::vec4 kAccent(0.98f, 0.78f, 0.12f, 1.0f);

/// A UI element named `name` under `parent`.
GameObject* Element(Transform& parent, const char* name);
/// A text filling its parent's width, `top` canvas units from its top,
/// `height` high.
Text* Line(Transform& parent, const char* name, float top, float height, int size, bool bold,
           glm::vec4 color = glm::vec4(1.0f));
/// Sets the text when it changed.
void Show(Text& text, const std::string& value);

}  // namespace OverlayText
