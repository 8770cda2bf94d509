#pragma once
#include <string>

#include <glm/glm.hpp>

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace BusLineDetail {

/// Small builders of UI elements for the bus-line panels. Positions are the
/// element's centre in canvas units from its parent's bottom-left corner.

/// An element with a layout, and nothing to draw.
GameObject* Element(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size);
/// An element with a plain image (a picture, a panel, an icon).
Image* Picture(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size);
/// A text that pointers pass through.
Text* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
            const std::string& text = {}, int fontSize = 18);
/// A button with an image and a label child "Label".
Button* PushButton(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                   const std::string& label);

}  // namespace BusLineDetail
