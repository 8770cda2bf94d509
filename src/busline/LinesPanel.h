#pragma once
#include <string>
#include <vector>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Image;
class SingleTruck;
class Text;
class UIBusStop;
class UILine;
class UITask;
class Vehicle;

/// The lines panel: where the player picks the line to drive.
///
/// How it works. Selecting a bus (`OnVehicleSelected`) opens it with one
/// row per line of the city (`UILine`, made from `linePrefab`); 0.1 s
/// later it focuses the line driven last, else the first. Focusing a line
/// (`OnBusLineFocus`) computes its timetable and lists its stops with their
/// scheduled times (`UIBusStop` rows from `busStopPrefab`), its destination
/// and its four tasks, and explains a lock: a bus with more passenger
/// places (naming the smallest garage bus that has enough, to buy or to
/// change to) or a higher level. Its buttons start the focused line, go
/// back to the garage, reopen the panel and open the city map; the lock's
/// Buy and Change-bus buttons ask the garage to open on the bus it names
/// (`HudEvents.OnOpenGarageAction`). Selecting a
/// line (`OnBusLineSelected`) or going back (`OnVehicleSelectStart`) closes
/// it. After a finished line the end buttons replace the start buttons.
class LinesPanel : public Component {
public:
    /// Seconds between building the rows and focusing a line.
    static constexpr float kFocusDelaySeconds = 0.1f;
    /// The scene of the city map.
    static constexpr const char* kMenuScene = "NewMenu";
    /// The picture of a bus the content has no render of.
    static constexpr const char* kNoRenderSprite = "icon_bus";

    /// The panel shown while a line is chosen.
    ObjectPtr<GameObject> content;
    /// Where line rows go and the prefab (a content path) they are made from.
    ObjectPtr<GameObject> linesContent;
    std::string linePrefab;
    /// Where stop rows go and their prefab.
    ObjectPtr<GameObject> busStopcontent;
    std::string busStopPrefab;
    /// The focused line's destination; the bus's name.
    ObjectPtr<Text> lastStopName;
    ObjectPtr<Text> busName;
    /// The lock notes.
    ObjectPtr<GameObject> levelLocked;
    ObjectPtr<GameObject> busLocked;
    /// The bus a locked line needs: its picture, "you need to own …", and
    /// the level a locked line needs.
    ObjectPtr<Image> vehicleImage;
    ObjectPtr<Text> vehicleName;
    ObjectPtr<Text> levelName;
    /// Buy the needed bus, or change to it (already owned).
    ObjectPtr<GameObject> buyButton;
    ObjectPtr<GameObject> changeVehicleButton;
    ObjectPtr<Text> buyVehicleName;
    ObjectPtr<Text> buyVehiclePrice;
    /// The buses the garage offers, of which the lock names the smallest that
    /// fits a line (the builder gives it the bus catalogue).
    std::vector<SingleTruck*> garageBuses;
    /// The focused line.
    ObjectPtr<BusLine> currentBusLine;
    /// The buttons for starting a line, and for a line just finished.
    ObjectPtr<GameObject> startButtons;
    ObjectPtr<GameObject> endButtons;
    /// The focused line's task rows.
    std::vector<ObjectPtr<UITask>> uiTasks;
    /// The line rows and the stop rows made.
    std::vector<ObjectPtr<UILine>> uiList;
    std::vector<ObjectPtr<UIBusStop>> uiList2;
    /// The buttons bound to SelectLine, Back, Show and SelectMap.
    ObjectPtr<Button> selectLineButton;
    ObjectPtr<Button> backButton;
    ObjectPtr<Button> showButton;
    ObjectPtr<Button> selectMapButton;
    /// The lock's buttons, bound to BuyBus and ChangeBus.
    ObjectPtr<Button> buyBusButton;
    ObjectPtr<Button> changeBusButton;
    /// The bus the lock names (the smallest garage bus that fits the focused
    /// line), while a line is locked for want of places.
    SingleTruck* neededBus = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    /// Starts the focused line.
    void SelectLine();
    /// Back to the garage.
    void Back();
    /// Opens the panel for the current bus.
    void Show();
    /// Opens the city map.
    void SelectMap();
    /// The garage, on the bus the lock names: to buy it, or to change to it.
    void BuyBus();
    void ChangeBus();
    /// Rebuilds the line rows and focuses a line shortly after.
    void Refresh();

    void HandleOnVehicleSelectStart(Vehicle* vehicle);
    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnBusLineFocus(BusLine* busLine);
    /// The start-line key (`HudEvents.OnStartLineAction`): starts the focused
    /// line while the panel is open, unless the line is locked.
    void HandleOnStartLineAction();

    /// The garage bus a line needing `passengersReq` places asks for: the
    /// one with the fewest places that has enough (the first of equals), or
    /// null.
    static SingleTruck* SmallestBusFor(const std::vector<SingleTruck*>& buses, int passengersReq);

private:
    void SetStartEndButtons();
    void ShowBusLock(const BusLine& line);
    void ShowLevelLock(const BusLine& line);
    void ShowStops(BusLine& line);
    void ShowTasks(const BusLine& line);
    Routine SelectBusLine();

    EventConnections connections_;
    ButtonBinding<LinesPanel> selectBinding_;
    ButtonBinding<LinesPanel> backBinding_;
    ButtonBinding<LinesPanel> showBinding_;
    ButtonBinding<LinesPanel> mapBinding_;
    ButtonBinding<LinesPanel> buyBinding_;
    ButtonBinding<LinesPanel> changeBinding_;
};
