#pragma once
#include "busline/LineTasks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// One task row of the result panel and the lines panel: the experience it
/// paid and a tick mark whose animation controller has the bool parameter
/// "IsActive".
class UITask : public Component {
public:
    /// The tick mark's animation parameter.
    static constexpr const char* kTickParameter = "IsActive";
    /// The tick's pictures when met and when still open.
    static constexpr const char* kTickSprite = "icon_tick";
    static constexpr const char* kOpenSprite = "icon_tick_empty";

    /// "250 exp" while the result panel counts it up.
    ObjectPtr<Text> expText;
    /// The tick mark (its object carries the animation controller).
    ObjectPtr<GameObject> tick;
    LineTasks::TaskType taskType = LineTasks::TaskType::TIME;

    /// Ticks / unticks the row.
    void SetDone();
    void SetNotDone();
    /// Whether the row is ticked (the last of SetDone / SetNotDone).
    bool IsTicked() const { return ticked_; }

private:
    void SetTick(bool done);
    bool ticked_ = false;
};
