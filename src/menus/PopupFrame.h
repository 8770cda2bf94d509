#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"

class Button;
class GameObject;
class InputField;
class Transform;

/// A popup in the panel style over whatever is behind it: a shade over the
/// whole canvas that takes the pointer (so nothing behind is clicked) and a
/// framed box in its middle. The online screens and their dialogs use it.
class PopupFrame {
public:
    struct Parts {
        /// The popup's object (shade and box), shown and hidden as one.
        GameObject* root = nullptr;
        /// The box: its children are placed from its bottom-left corner.
        Transform* box = nullptr;
    };
    /// Builds the popup under `canvas` (a 1280 × 720 reference canvas),
    /// with a box of `size` and a title ("" for none) across its top.
    static Parts Build(Transform& canvas, const std::string& name, glm::vec2 size,
                       const std::string& title = {});

    /// The two buttons along the bottom of a box (a popup's answers).
    struct Answers {
        Button* left = nullptr;
        Button* right = nullptr;
    };
    struct Answer {
        std::string name;
        std::string label;
        std::string sprite = "button";
    };
    static Answers TwoButtons(Transform& box, glm::vec2 boxSize, const Answer& left,
                              const Answer& right);
    /// A question or message over the answers, in the box's upper part.
    static Text* Message(Transform& box, glm::vec2 boxSize);
    /// The bold label of a `PanelKit::PushButton`.
    static Text* LabelOf(const Button& button);
    /// A framed one-line (or wrapped) text entry with a dim placeholder.
    static InputField* TextField(Transform& parent, const std::string& name, glm::vec2 center,
                                 glm::vec2 size, const std::string& placeholder, int characterLimit,
                                 TextAnchor alignment);
};
