/*
 * Builds canvas elements in layers: a bare element with a layout comes first, and pictures, labels
 * and buttons add their components on top of it. Each builder attaches the new object to the given
 * parent and returns a raw pointer for further setup.
 */
#include "busline/detail/UiParts.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace BusLineDetail {

GameObject* Element(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 0.0f}, center, size);
    return object;
}

Image* Picture(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    return Element(parent, name, center, size)->AddComponent<Image>();
}

Text* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
            const std::string& text, int fontSize) {
    Text* label = Element(parent, name, center, size)->AddComponent<Text>();
    // Lets a press on a button's caption reach the button beneath it.
    label->raycastTarget = false;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetText(text);
    return label;
}

Button* PushButton(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                   const std::string& label) {
    GameObject* object = Element(parent, name, center, size);
    object->AddComponent<Image>();
    // The label's centre counts from the button's own corner: a 160 x 40 button puts it at (80,
    // 20), filling the button.
    Label(object->transform(), "Label", size * 0.5f, size, label);
    return object->AddComponent<Button>();
}

}  // namespace BusLineDetail
