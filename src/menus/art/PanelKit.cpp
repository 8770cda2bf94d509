/*
 * Builds small UI elements under a given parent, each with its layout and style already set. The
 * builders stack: Element makes the object and its layout, Picture and Label add something to
 * draw, and the more specific ones adjust what those return. Decorative images and texts give up
 * pointer hits, so a click on a button's icon or label goes to the button's own frame.
 */
#include "menus/art/PanelKit.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

GameObject* PanelKit::Element(Transform& parent, const std::string& name, glm::vec2 center,
                              glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    // Both anchors sit at the parent's bottom-left corner, so `center` is an offset from there and
    // the size stays fixed when the parent is resized.
    object->AddComponent<RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 0.0f}, center, size);
    return object;
}

Image* PanelKit::Picture(Transform& parent, const std::string& name, glm::vec2 center,
                         glm::vec2 size) {
    // Pointer handling is left as the component sets it; Frame and Icon switch it off.
    return Element(parent, name, center, size)->AddComponent<Image>();
}

Image* PanelKit::Frame(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                       const std::string& sprite) {
    Image* frame = Picture(parent, name, center, size);
    frame->sprite = sprite;
    frame->type = Image::Type::Sliced;
    frame->raycastTarget = false;
    return frame;
}

Image* PanelKit::Icon(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                      const std::string& sprite) {
    Image* icon = Picture(parent, name, center, size);
    icon->sprite = sprite;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    return icon;
}

Text* PanelKit::Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                      const std::string& text, int fontSize, TextAnchor alignment) {
    Text* label = Element(parent, name, center, size)->AddComponent<Text>();
    label->raycastTarget = false;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = kTextColour;
    label->SetText(text);
    return label;
}

Text* PanelKit::Caption(Transform& parent, const std::string& name, glm::vec2 center,
                        glm::vec2 size, const std::string& text) {
    // Label sets the plain text colour first, so the caption's weight and colour must be applied
    // after it.
    Text* caption = Label(parent, name, center, size, text, kCaptionSize);
    caption->fontStyle = FontStyle::Bold;
    caption->color = kCaptionColour;
    return caption;
}

Text* PanelKit::Value(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                      int fontSize, TextAnchor alignment) {
    // Starts with empty text; the caller fills it in when the amount is known.
    Text* value = Label(parent, name, center, size, {}, fontSize, alignment);
    value->fontStyle = FontStyle::Bold;
    value->color = kValueColour;
    return value;
}

Button* PanelKit::PushButton(Transform& parent, const std::string& name, glm::vec2 center,
                             glm::vec2 size, const std::string& label, const std::string& sprite,
                             const std::string& icon) {
    GameObject* object = Element(parent, name, center, size);
    // Built directly rather than through Frame, which would turn off raycastTarget and leave the
    // button with nothing to hit.
    Image* frame = object->AddComponent<Image>();
    frame->sprite = sprite;
    frame->type = Image::Type::Sliced;
    // Leaves 8 units above and below, up to 44: a button 48 high gets a 32 unit icon, one 70 high
    // gets 44. With an icon, the height must be more than 16.
    const float iconSize = std::min(size.y - 16.0f, 44.0f);
    if (!icon.empty()) {
        Icon(object->transform(), "Icon", {12.0f + iconSize * 0.5f, size.y * 0.5f},
             {iconSize, iconSize}, icon);
        // The icon starts 12 units in and the label 8 units after it, with 8 free at the right.
        // For a 200 by 48 button the icon spans 12 to 44 and the label 52 to 192.
        const float left = 20.0f + iconSize;
        Text* text =
            Label(object->transform(), "Label", {(left + size.x - 8.0f) * 0.5f, size.y * 0.5f},
                  {size.x - 8.0f - left, size.y - 8.0f}, label);
        text->fontStyle = FontStyle::Bold;
    } else {
        Text* text =
            Label(object->transform(), "Label", size * 0.5f, size - glm::vec2(12.0f, 6.0f), label);
        text->fontStyle = FontStyle::Bold;
    }
    auto* button = object->AddComponent<Button>();
    // The button's visual target is the frame, not the icon or label on top of it.
    button->targetGraphic = frame;
    return button;
}
