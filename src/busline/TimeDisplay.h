#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Image;
class Text;

/// The HUD's line timer: the time left to the stop driven to ("02:40", "-"
/// in front once it is missed) and a bar that empties over the leg, in
/// `col_1` and, from `secToChangeBarColor` seconds left, full in the hurry
/// colour `col_2`.
///
/// Every frame while a line is driven and `isActive`: remaining = the
/// line's scheduled time for its stop − the game controller's line clock.
/// The bar's full length (`setTimer`) is taken again at the start of each
/// leg: when a line is selected and after each stop (`OnBusStopDone`, read a
/// frame later, once the line has moved on to its next stop). When the line
/// finishes it stops at "0:00"; `OnGameRestart` lets it run again.
/// `panel`, what shows the timer, is shown only while a line is driven.
class TimeDisplay : public Component {
public:
    ObjectPtr<GameObject> panel;
    ObjectPtr<Text> timer;
    ObjectPtr<Image> slider;
    bool isActive = true;
    /// Remaining time when the bar was last filled, seconds.
    float setTimer = 0.0f;
    glm::vec4 col_1{0.35f, 0.75f, 1.0f, 1.0f};
    glm::vec4 col_2{1.0f, 0.36f, 0.28f, 1.0f};
    float secToChangeBarColor = 10.0f;

    /// `setTimer` = the time left now.
    void SetTimer();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnBusLineFinish(BusLine* busLine);
    void HandleOnGameRestart();
    void HandleOnBusStopDone(float time, int coins);

private:
    /// The time left to the stop driven to, or nothing without a line.
    bool Remaining(float& seconds) const;
    EventConnections connections_;
    bool fillPending_ = false;
};
