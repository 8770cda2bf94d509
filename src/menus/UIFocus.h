#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Selectable;

/// Keys and a game pad on a screen made for the mouse. The focus is one
/// of the controls (buttons, fields, toggles) that can be pressed now in
/// the first active of `layers` (a dialog before the screen under it): the
/// arrow keys, Tab and the pad's d-pad move it to the nearest control that
/// way, Enter (or the keypad's) and pad A press it as a click would, and
/// Esc and pad B raise `onBack`. `ring` (a frame) is drawn round the
/// focused control; a mouse click on a control moves the focus there too.
class UIFocus : public Component {
public:
    /// Where the focus looks, first active one first.
    std::vector<ObjectPtr<GameObject>> layers;
    /// Where the focus lands first on coming to a layer, the first that can
    /// be pressed (the map's Drive, else its Unlock); else the layer's first.
    std::vector<ObjectPtr<Selectable>> firstChoices;
    ObjectPtr<Image> ring;
    /// Esc or pad B.
    Event<> onBack;

    void Update() override;

    /// The focused control, or null.
    Selectable* Focused() const { return focused_.Get(); }
    /// Moves the focus to `control` (when it can be pressed now).
    void Focus(Selectable* control);
    /// The controls the focus may land on now, in layout order.
    std::vector<Selectable*> Candidates() const;

private:
    enum class Way { Up, Down, Left, Right, Next };
    void Move(Way way);
    void Press();
    void PlaceRing();
    Selectable* FirstChoice(const std::vector<Selectable*>& controls) const;

    ObjectPtr<Selectable> focused_;
};
