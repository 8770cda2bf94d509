#pragma once
// The pointer events a UI component can answer. A component derives from the
// interfaces it needs; `UIEventSystem` finds them on the object under the
// pointer, or on the nearest object above it that has one, and calls every
// active, enabled component there that answers the event. Kept together, as
// the awaitables are: they are a handful of one-function interfaces.

struct PointerEventData;

/// The pointer went down over the element.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

/// The pointer that went down over the element was released (anywhere).
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

/// Pressed and released over the same element, without a drag taking over.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

/// The pointer came over the element (or one of its children).
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

/// The pointer left the element and its children.
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

/// At the press, before any drag: may clear `useDragThreshold`.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

/// A drag started: the pointer moved past the threshold while down.
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

/// Every move of a dragging pointer (`position`, `delta`).
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

/// The dragging pointer was released.
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

/// The mouse wheel turned over the element (`scrollDelta`).
class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;

protected:
    ~IScrollHandler() = default;
};

/// The element became the selected one (pressed, or chosen by code).
class ISelectHandler {
public:
    virtual void OnSelect(PointerEventData* eventData) = 0;

protected:
    ~ISelectHandler() = default;
};

/// The element stopped being the selected one.
class IDeselectHandler {
public:
    virtual void OnDeselect(PointerEventData* eventData) = 0;

protected:
    ~IDeselectHandler() = default;
};

/// The directions the keys and the pad move the focus in (`UINavigation`).
enum class MoveDirection { Left, Right, Up, Down };

/// The focused control was moved by the keys or the pad: return true when
/// the control used the move itself (a slider stepping its value), false to
/// let the focus move on.
class IMoveHandler {
public:
    virtual bool OnMove(MoveDirection direction) = 0;

protected:
    ~IMoveHandler() = default;
};
