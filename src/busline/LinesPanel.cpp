/*
 * Runs the line-choosing panel on events: several buttons just raise one, and the handlers
 * connected in OnEnable change what is shown. Selecting a vehicle rebuilds the line rows and
 * starts a delayed routine that raises the focus event. The focus handler stores currentBusLine,
 * then fills in the stops, the tasks and the lock note for it. The start button and the start-line
 * key both end in SelectLine, which acts on that stored line.
 */
#include "busline/LinesPanel.h"

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/LineTasks.h"
#include "busline/LinesManager.h"
#include "busline/UIBusStop.h"
#include "busline/UILine.h"
#include "busline/UITask.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/Inapp.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SingleTruck.h"
#include "persistence/SpritesAtlas.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "vehicle/Vehicle.h"

namespace {

// Members of LinesPanel must call this as ::Show, because their own Show() hides the name.
void Show(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const ObjectPtr<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// Without a profile in play the level counts as 1, so a line that requires level 2 is locked.
int ProfileLevel() {
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    return profile ? profile->GetLevel() : 1;
}

/// Row `index` made from `prefab` under `parent` at scale 1, or null. Rows
/// stack downwards from the top of their container.
template <class Row>
Row* MakeRow(const std::string& prefab, const ObjectPtr<GameObject>& parent, std::size_t index) {
    GameObject* under = parent.Get();
    GameObject* row = Resources::Instantiate(prefab, under ? &under->transform() : nullptr);
    if (!row) return nullptr;
    row->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* layout = row->GetComponent<RectTransform>()) {
        // Anchors and pivot share the parent's top centre, so sizeDelta.y is the row's height:
        // with rows 40 high, index 0 sits at y 0 and index 2 at -80.
        layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.5f, 1.0f);
        layout->anchoredPosition = {0.0f, -static_cast<float>(index) * layout->sizeDelta.y};
    }
    return row->GetComponent<Row>();
}

// Emptying the list also restarts the stacking, because callers pass its size to MakeRow as the
// next index.
template <class Row>
void DestroyRows(std::vector<ObjectPtr<Row>>& rows) {
    for (const ObjectPtr<Row>& row : rows) {
        if (row) GameObject::Destroy(row->gameObject());
    }
    rows.clear();
}

}  // namespace

void LinesPanel::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleSelectStart, this,
                         &LinesPanel::HandleOnVehicleSelectStart);
    connections_.Connect(GameEvents::OnVehicleSelected, this, &LinesPanel::HandleOnVehicleSelected);
    connections_.Connect(GameEvents::OnBusLineSelected, this, &LinesPanel::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusLineFocus, this, &LinesPanel::HandleOnBusLineFocus);
    connections_.Connect(HudEvents::OnStartLineAction, this, &LinesPanel::HandleOnStartLineAction);
    selectBinding_.Bind(selectLineButton.Get(), this, &LinesPanel::SelectLine);
    backBinding_.Bind(backButton.Get(), this, &LinesPanel::Back);
    showBinding_.Bind(showButton.Get(), this, &LinesPanel::Show);
    mapBinding_.Bind(selectMapButton.Get(), this, &LinesPanel::SelectMap);
    buyBinding_.Bind(buyBusButton.Get(), this, &LinesPanel::BuyBus);
    changeBinding_.Bind(changeBusButton.Get(), this, &LinesPanel::ChangeBus);
}

// DisconnectAll covers the event connections, but each button has its own Unbind, so a new binding
// in OnEnable needs a matching line here.
void LinesPanel::OnDisable() {
    connections_.DisconnectAll();
    selectBinding_.Unbind();
    backBinding_.Unbind();
    showBinding_.Unbind();
    mapBinding_.Unbind();
    buyBinding_.Unbind();
    changeBinding_.Unbind();
}

void LinesPanel::SelectLine() {
    BusLine* line = currentBusLine.Get();
    if (!line) return;
    // A locked line is not started: its lock note says what it needs.
    for (const ObjectPtr<UILine>& row : uiList) {
        if (row && row->busLine == currentBusLine && row->isLocked) return;
    }
    // The panel closes through its own HandleOnBusLineSelected, not here.
    if (GameEvents* events = GameEvents::GetInstance()) events->BusLineSelected(line);
}

void LinesPanel::Back() {
    if (GameEvents* events = GameEvents::GetInstance())
        events->VehicleSelectStart(GameController::CurrentVehicle());
}

// Reopening raises the same event as choosing a bus, so the rows are rebuilt and a line is focused
// again.
void LinesPanel::Show() {
    if (GameEvents* events = GameEvents::GetInstance())
        events->VehicleSelected(GameController::CurrentVehicle());
}

void LinesPanel::SelectMap() {
    if (GameController* game = GameController::GetInstance()) game->showSelectMap = true;
    SceneManager::LoadScene(kMenuScene);
}

void LinesPanel::BuyBus() {
    HudEvents* hud = HudEvents::GetInstance();
    // neededBus is null when the focused line is not locked for want of places or when no garage
    // bus is big enough; the click then does nothing.
    if (hud && neededBus) hud->OpenGarage(neededBus);
}

void LinesPanel::ChangeBus() {
    BuyBus();
}

void LinesPanel::SetStartEndButtons() {
    const GameController* game = GameController::GetInstance();
    // The end buttons need the focused line to be the one just driven; focusing another line
    // brings the start buttons back. The null check keeps an unfocused panel from matching an
    // absent current line.
    const bool finished = game && game->isReturningToTerminal && currentBusLine &&
                          currentBusLine == GameController::CurrentLine();
    ::Show(endButtons, finished);
    ::Show(startButtons, !finished);
}

void LinesPanel::HandleOnVehicleSelected(Vehicle* vehicle) {
    ::Show(content, true);
    const SingleTruck* truck = vehicle ? vehicle->truckObject : nullptr;
    if (truck) SetText(busName, truck->vehicletName);
    SetStartEndButtons();
    Refresh();
}

void LinesPanel::Refresh() {
    DestroyRows(uiList);
    const LinesManager* lines = LinesManager::GetInstance();
    if (!lines) return;
    for (const ObjectPtr<BusLine>& line : lines->GetLines()) {
        // The index is the number of rows kept so far, so a row that could not be made leaves no
        // gap.
        UILine* row = MakeRow<UILine>(linePrefab, linesContent, uiList.size());
        if (!row) continue;
        if (GameObject* list = linesContent.Get(); list && row->toggle)
            row->toggle->SetGroup(list->GetComponent<ToggleGroup>());
        uiList.emplace_back(row);
        row->busLine = line;
        row->Refresh();
    }
    if (!lines->GetLines().empty()) StartRoutine("SelectBusLine", SelectBusLine());
}

Routine LinesPanel::SelectBusLine() {
    co_await WaitForSeconds(kFocusDelaySeconds);
    // The manager is fetched again because it may have gone during the wait.
    const LinesManager* lines = LinesManager::GetInstance();
    if (!lines || lines->GetLines().empty()) co_return;
    BusLine* focus = lines->GetLines().front().Get();
    for (const ObjectPtr<BusLine>& line : lines->GetLines()) {
        // With lines A, B and C, a current line B replaces the default A. Testing line first keeps
        // an empty entry from matching when there is no current line.
        if (line && line == GameController::CurrentLine()) focus = line.Get();
    }
    if (GameEvents* events = GameEvents::GetInstance()) events->BusLineFocus(focus);
}

void LinesPanel::HandleOnStartLineAction() {
    const GameObject* shown = content.Get();
    // Closing the panel leaves currentBusLine set, so without the visibility check the key would
    // start a line from a closed panel.
    if (!shown || !shown->ActiveInHierarchy() || !currentBusLine) return;
    SelectLine();
}

SingleTruck* LinesPanel::SmallestBusFor(const std::vector<SingleTruck*>& buses, int passengersReq) {
    SingleTruck* best = nullptr;
    for (SingleTruck* bus : buses) {
        if (!bus || bus->passengersNumber < passengersReq) continue;
        // The strict comparison keeps the first of equals: for 45 passengers, buses with 80, 50,
        // 50 and 30 places give the first 50. For 90 passengers none qualifies and the result is
        // null.
        if (!best || bus->passengersNumber < best->passengersNumber) best = bus;
    }
    return best;
}

void LinesPanel::ShowBusLock(const BusLine& line) {
    ::Show(busLocked, true);
    ::Show(levelLocked, false);
    SingleTruck* bus = SmallestBusFor(garageBuses, line.passengersReq);
    neededBus = bus;
    if (!bus) return;
    SetText(vehicleName, "you need to own <b>" + bus->vehicletName + "</b>");
    if (Image* image = vehicleImage.Get()) {
        // A bus without a render of its own shows the plain bus icon.
        const std::string render =
            SpritesAtlas::GetInstance().GetSprite(bus->imageAtlasName, bus->imageName);
        image->sprite = render.empty() ? kNoRenderSprite : render;
    }
    const bool owned = bus->IsUnlocked();
    ::Show(buyButton, !owned);
    ::Show(changeVehicleButton, owned);
    // The buy button is hidden for an owned bus, so its label and price need no update.
    if (owned) return;
    SetText(buyVehicleName, "Buy " + bus->vehicletName);
    SetText(buyVehiclePrice, std::to_string(bus->inapp ? bus->inapp->coinPrice : bus->price));
}

// Also runs for lines that are not locked, where it hides both notes. A line requiring level 5 is
// locked at level 4 and open at level 5.
void LinesPanel::ShowLevelLock(const BusLine& line) {
    ::Show(busLocked, false);
    neededBus = nullptr;
    const bool locked = ProfileLevel() < line.LevelReq();
    ::Show(levelLocked, locked);
    if (locked) SetText(levelName, "you need to be on level " + std::to_string(line.LevelReq()));
}

void LinesPanel::ShowStops(BusLine& line) {
    for (const ObjectPtr<BusStop>& stop : line.busStops) {
        // Terminals get no row, and since the index comes from uiList2 they leave no space either.
        if (!stop || stop->isTerminal) continue;
        UIBusStop* row = MakeRow<UIBusStop>(busStopPrefab, busStopcontent, uiList2.size());
        if (!row) continue;
        uiList2.emplace_back(row);
        row->busLine = &line;
        row->busStop = stop;
        row->Refresh();
    }
}

void LinesPanel::ShowTasks(const BusLine& line) {
    for (const LineTasks::Task& task : LineTasks().GetTasks(line)) {
        for (const ObjectPtr<UITask>& row : uiTasks) {
            // Rows are matched by type, so uiTasks may be in any order. They are reused from line
            // to line, which is why the not-done state has to be set as well.
            if (!row || row->taskType != task.taskType) continue;
            if (task.isDone) {
                row->SetDone();
            } else {
                row->SetNotDone();
            }
        }
    }
}

void LinesPanel::HandleOnBusLineFocus(BusLine* busLine) {
    if (!busLine) return;
    currentBusLine = busLine;
    // ShowStops appends, so the previous line's stop rows must go first.
    DestroyRows(uiList2);
    busLine->InitLine();
    SetText(lastStopName, busLine->GetLastBusStopName());
    const SingleTruck* truck = GameController::CurrentTruck();
    // Bus size is checked before level: a 40-place bus on a line requiring 60 shows the bus note
    // even if the level is also too low. With no current truck only the level is checked.
    if (truck && truck->passengersNumber < busLine->passengersReq) {
        ShowBusLock(*busLine);
    } else {
        ShowLevelLock(*busLine);
    }
    ShowStops(*busLine);
    ShowTasks(*busLine);
    SetStartEndButtons();
}

void LinesPanel::HandleOnBusLineSelected(BusLine*) {
    ::Show(content, false);
    SetStartEndButtons();
}

// Hides the content but keeps the rows and the focused line; the next vehicle selection rebuilds
// the line rows.
void LinesPanel::HandleOnVehicleSelectStart(Vehicle*) {
    ::Show(content, false);
}
