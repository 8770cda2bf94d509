#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;
class Vehicle;

/// The HUD's notices about the stop, at the top of the screen under the
/// line timer: a strip naming the stop driven to ("Next stop: <name>",
/// "Terminal: <name>" on the way back) with the bus against its bay ("Bay
/// ahead: 40 m", "In the bay", "Not fully in the bay: front sensor out"),
/// and under it a banner with what to do at the stop or what keeps the bus
/// standing ("Close the doors to drive [O]"), see `StopNotice`. The strip
/// shows while a stop is driven to, the banner while it has something to say.
///
/// How it works: every frame it reads the game controller's bus and stop
/// (the bus set in `target` when the game has none) and writes the texts;
/// it changes nothing.
class DrivingNotices : public Component {
public:
    ObjectPtr<Vehicle> target;
    /// The strip and its texts; the banner and its text.
    ObjectPtr<GameObject> strip;
    ObjectPtr<Text> stopText;
    ObjectPtr<Text> bayText;
    ObjectPtr<GameObject> banner;
    ObjectPtr<Text> adviceText;

    void LateUpdate() override;

    /// The strip's stop line for the stop driven to ("" for none).
    static std::string StopLine(bool terminal, const std::string& name);

private:
    const Vehicle* Bus() const;
};
