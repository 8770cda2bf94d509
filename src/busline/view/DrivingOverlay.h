#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;
class Vehicle;

/// The minimal driving overlay of the free drive, until the HUD is built:
/// a panel in the bottom-left corner with the bus's speed (km/h or mph, as the
/// player's units setting says), its gear ("R", "N", "1"…, "-" with the
/// engine off) and the stop being served or approached (the game
/// controller's current stop: "Next stop: <name>", "Terminal: <name>"),
/// the bus against that stop's bay ("Bay ahead: 40 m", "In the bay", "Not
/// fully in the bay: front sensor out"); and, in a banner at the top of the
/// screen, what to do at the stop or what keeps the bus standing ("Close
/// the doors to drive [O]"), see `StopNotice`.
///
/// How it works: on a Canvas object; it makes its panel and texts when it
/// wakes and refreshes them every frame from the bus (its CarDynamics and
/// Drivetrain) and the game controller. It reads only.
class DrivingOverlay : public Component {
public:
    ObjectPtr<Vehicle> target;
    /// Shown as the stop when none is being served or approached.
    std::string noStopText = "Free drive - no line";

    void Awake() override;
    void Update() override;

    /// The texts, for tests.
    const Text* speedText() const;
    const Text* gearText() const;
    const Text* stopText() const;
    const Text* bayText() const;
    const Text* noticeText() const;

    /// How a gear of the drivetrain reads (0 reverse, 1 neutral, 2 first…).
    static std::string GearLabel(int gear, bool engineStarted);

private:
    ObjectPtr<Text> speed_;
    ObjectPtr<Text> gear_;
    ObjectPtr<Text> stop_;
    ObjectPtr<Text> bay_;
    ObjectPtr<Text> notice_;
    ObjectPtr<GameObject> banner_;
};
