#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class Graphic;

/// The base of every control the player operates: `Button`, `Toggle`,
/// `Slider`, `InputField`. It tracks whether the pointer is over it, pressing
/// it or has selected it, and whether it may react at all
/// (`IsInteractable`), which the derived controls check before acting. The
/// view tints `targetGraphic` with `CurrentTint()`.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// Tints of the target graphic per state, RGBA.
    struct ColorBlock {
        glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// The author's switch; see `IsInteractable` for the full answer.
    bool interactable = true;
    /// The graphic tinted by state; the Graphic on this object when unset.
    ObjectPtr<Graphic> targetGraphic;
    ColorBlock colors;

    /// Interactable, active and enabled, and no canvas group above says no.
    bool IsInteractable() const;
    State CurrentState() const;
    glm::vec4 CurrentTint() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool IsSelected() const { return selected_; }

    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};
