#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"

class GameObject;
class Slider;
class ToggleGroup;
class Transform;
class UIButton;
class UIText;
class UIToggle;

/// The options screens' widgets, in the panels' style (`PanelKit`'s sizes
/// and colours, the game's pictures), made of the UI helpers: `UIText`
/// labels whose text comes from a key (`Localize`), `UIButton`s and
/// `UIToggle`s that click. Positions are centres from the parent's
/// bottom-left corner, in canvas units of the 1280 × 720 reference.
namespace OptionsKit {

/// The click every button and toggle of the options makes.
inline constexpr const char* kClickGroup = "UI";
inline constexpr const char* kClickSound = "Click";

/// A label showing the text of `key` (no key: a text set by code).
UIText* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
              const std::string& key, int fontSize, TextAnchor alignment = TextAnchor::MiddleLeft);
/// A small bold caption in capitals over a group.
UIText* Caption(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                const std::string& key);
/// A button with a sliced frame and a bold label of `key`.
UIButton* Button(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                 const std::string& key, const std::string& sprite = "button");
/// One choice of a group: a plain frame, lit blue while it is on.
UIToggle* Choice(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                 const std::string& key, ToggleGroup& group);
/// A slider along a bar with a label at its left and its value in percent at
/// its right (`SliderValueText`).
Slider* SliderRow(Transform& parent, const std::string& name, glm::vec2 center, float width,
                  const std::string& key, float minValue, float maxValue);
/// "◀ value ▶": two step buttons "Prev" and "Next" round a value text
/// "Value"; returns the row.
GameObject* Chooser(Transform& parent, const std::string& name, glm::vec2 center, float width);

}  // namespace OptionsKit
