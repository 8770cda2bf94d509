#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"

class Button;
class GameObject;
class Image;
class Transform;

/// The game's panel style and the small builders every panel uses (the
/// lines panel, the result screen, the stop panel, the ticket desk; the
/// garage, the menus and the driving HUD are meant to use the same).
/// Positions are an element's centre in canvas units from its parent's
/// bottom-left corner; sizes in canvas units of the 1280 × 720 reference.
/// Frames are the sliced sprites of `PanelArt`, icons those of `IconArt`.
class PanelKit {
public:
    /// Text sizes: a panel's title, a row's main text, a value that counts,
    /// a small caption over a group.
    static constexpr int kTitleSize = 30;
    static constexpr int kTextSize = 20;
    static constexpr int kValueSize = 26;
    static constexpr int kCaptionSize = 15;
    static constexpr glm::vec4 kTextColour{0.95f, 0.96f, 0.98f, 1.0f};
    static constexpr glm::vec4 kCaptionColour{0.62f, 0.74f, 0.9f, 1.0f};
    static constexpr glm::vec4 kValueColour{1.0f, 0.82f, 0.34f, 1.0f};
    static constexpr glm::vec4 kDimColour{0.66f, 0.7f, 0.76f, 1.0f};
    static constexpr glm::vec4 kDarkText{0.1f, 0.12f, 0.16f, 1.0f};

    /// An element with a layout and nothing to draw.
    static GameObject* Element(Transform& parent, const std::string& name, glm::vec2 center,
                               glm::vec2 size);
    /// A plain image (a picture to be set later, a colour).
    static Image* Picture(Transform& parent, const std::string& name, glm::vec2 center,
                          glm::vec2 size);
    /// A sliced frame ("panel", "row", "tray"…) that pointers pass through.
    static Image* Frame(Transform& parent, const std::string& name, glm::vec2 center,
                        glm::vec2 size, const std::string& sprite = "panel");
    /// An icon that keeps its shape and lets pointers through.
    static Image* Icon(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                       const std::string& sprite);
    /// A text that pointers pass through.
    static Text* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                       const std::string& text = {}, int fontSize = kTextSize,
                       TextAnchor alignment = TextAnchor::MiddleCenter);
    /// A small bold caption over a group ("PASSENGER PAYS").
    static Text* Caption(Transform& parent, const std::string& name, glm::vec2 center,
                         glm::vec2 size, const std::string& text);
    /// A count or amount that stands out (bold, amber).
    static Text* Value(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                       int fontSize = kValueSize, TextAnchor alignment = TextAnchor::MiddleCenter);
    /// A button with a sliced frame and a bold label child "Label"; with an
    /// icon, the icon ("Icon") sits at the left and the label beside it.
    static Button* PushButton(Transform& parent, const std::string& name, glm::vec2 center,
                              glm::vec2 size, const std::string& label,
                              const std::string& sprite = "button", const std::string& icon = {});
};
