#pragma once
#include <string>

#include <glm/glm.hpp>

class GameObject;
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
};
