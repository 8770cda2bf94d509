#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class BusStop;
class Vehicle;

/// The stops of a line on the map: while a line is previewed every stop and
/// the terminal; while it is driven the stops served (grey), the one driven
/// to (a green pin), those still to come (blue) and the terminal (red). The
/// icons keep their size on the map's picture however far the map shows.
///
/// How it works: on the map camera's object; it makes one icon object per
/// stop of the line (`MapIcon` keeps it facing the camera) and sets their
/// kinds on each change of line, and after every frame in which the line
/// moved on to another stop; every frame it sizes them to the camera's view.
/// Handles `OnBusLineFocus`, `OnBusLineSelected`, `OnBusLineFinish` and
/// `OnVehicleSelected` (a line cleared: no icons until the next line).
class MapStopIcons : public Component {
public:
    /// An icon's radius as a share of the map's view (half its height).
    static constexpr float kRadiusShare = 0.045f;
    /// Icons stand this high over the city, metres.
    static constexpr float kHeightMetres = 480.0f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void HandleOnBusLineFocus(BusLine* line);
    void HandleOnBusLineSelected(BusLine* line);
    void HandleOnBusLineFinish(BusLine* line);
    void HandleOnVehicleSelected(Vehicle* vehicle);

    /// The icons shown, in the line's order (tests read their kinds).
    const std::vector<ObjectPtr<GameObject>>& Icons() const { return icons_; }
    /// The kind shown for stop `index` of the line: see MapIconGeometry.
    int KindOf(int index) const;

private:
    void Show(BusLine* line, bool driving);
    void Hide();

    ObjectPtr<BusLine> line_;
    bool driving_ = false;
    int shownStop_ = -1;
    std::vector<ObjectPtr<GameObject>> icons_;
    std::vector<int> kinds_;
    EventConnections connections_;
};
