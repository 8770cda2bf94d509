#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class BusStop;
class Text;

/// A stop row of the lines panel and of the HUD's stop list: the stop's
/// name and its scheduled time ("-03:30"); while a line is driven the time
/// left to the stop instead. A terminal shows no time.
class UIBusStop : public Component {
public:
    ObjectPtr<BusLine> busLine;
    ObjectPtr<BusStop> busStop;
    ObjectPtr<Text> stopName;
    /// May be absent (a row without times).
    ObjectPtr<Text> stopTime;

    /// Shows the stop's name and scheduled time.
    void Refresh();
    /// While a line is driven: the time left to the stop.
    void Update() override;
};
