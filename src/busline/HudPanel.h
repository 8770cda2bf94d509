#pragma once
#include <vector>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Text;
class UIBusStop;

/// The HUD's line info: the line's number, its destination and, on demand,
/// the next stops with the time left to each. The first row is the stop
/// being approached; rows past the terminal are hidden. Before a line is
/// driven, and once it is finished, the info gives way to the line button,
/// which opens the lines panel.
///
/// Handles (while enabled): `OnBusLineSelected` (line info),
/// `OnPassengersEnterEnd` (the stop list moves on) and `OnBusLineFinish`.
class HudPanel : public Component {
public:
    ObjectPtr<GameObject> lineInfo;
    ObjectPtr<GameObject> lineButton;
    ObjectPtr<GameObject> busStopsList;
    ObjectPtr<Text> lineNumber;
    ObjectPtr<Text> lastBusStop;
    /// The stop rows, nearest first.
    std::vector<ObjectPtr<UIBusStop>> busStops;
    /// The button bound to `ToggleList`.
    ObjectPtr<Button> listButton;

    /// The first HudPanel in the loaded scenes, or null.
    static HudPanel* instance();

    /// Shows or hides the stop list.
    void ToggleList();
    /// Line number and destination, then the stop list; the list hidden.
    void RefreshLineInfo();
    /// Points the rows at the current stop and the ones after it.
    void RefreshBusStopsInfo();

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnPassengersEnterEnd(BusLine* busLine);
    void HandleOnBusLineFinish(BusLine* busLine);

private:
    EventConnections connections_;
    ButtonBinding<HudPanel> listBinding_;
};
