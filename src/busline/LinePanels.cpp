#include "busline/LinePanels.h"

#include <string>

#include "busline/ExpValue.h"
#include "busline/HudPanel.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/Notification.h"
#include "busline/SatisfactionDisplay.h"
#include "busline/UIBusPanel.h"
#include "busline/UIBusStop.h"
#include "busline/UIExp.h"
#include "busline/UILine.h"
#include "busline/UITask.h"
#include "busline/detail/UiParts.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "vehicle/UIButtonFunction.h"

using BusLineDetail::Element;
using BusLineDetail::Label;
using BusLineDetail::Picture;
using BusLineDetail::PushButton;

namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr glm::vec2 kLineRowSize{280.0f, 60.0f};
constexpr glm::vec2 kStopRowSize{320.0f, 40.0f};
constexpr glm::vec2 kTaskRowSize{420.0f, 50.0f};

/// A full-screen page under `parent`, hidden or shown.
GameObject* Page(Transform& parent, const std::string& name, bool shown) {
    GameObject* page = Picture(parent, name, kScreen * 0.5f, kScreen)->gameObject();
    page->SetActive(shown);
    return page;
}

GameObject* Root(Transform& canvas, const std::string& name) {
    return Element(canvas, name, kScreen * 0.5f, kScreen);
}

UITask* TaskRow(Transform& parent, LineTasks::TaskType type, glm::vec2 center) {
    GameObject* row =
        Element(parent, std::string("Task") + LineTasks::TypeName(type), center, kTaskRowSize);
    Label(row->transform(), "Name", {120.0f, 25.0f}, {240.0f, 50.0f}, LineTasks::TypeName(type));
    auto* task = row->AddComponent<UITask>();
    task->taskType = type;
    task->expText = Label(row->transform(), "Exp", {300.0f, 25.0f}, {120.0f, 50.0f});
    task->tick = Picture(row->transform(), "Tick", {395.0f, 25.0f}, {40.0f, 40.0f})->gameObject();
    return task;
}

std::vector<ObjectPtr<UITask>> TaskRows(Transform& parent, glm::vec2 first, float step) {
    std::vector<ObjectPtr<UITask>> rows;
    using Type = LineTasks::TaskType;
    int i = 0;
    for (Type type : {Type::PASSENGERS, Type::CRASH, Type::TIME, Type::TICKET})
        rows.emplace_back(TaskRow(parent, type, first - glm::vec2(0.0f, step * i++)));
    return rows;
}

GameObject* BuildLineRow(std::string_view, Transform* parent) {
    AwakeDeferral deferral;
    GameObject* row =
        parent ? GameObject::Create("LineRow", *parent) : GameObject::Create("LineRow");
    row->AddComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {}, kLineRowSize);
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = row->AddComponent<Image>();
    auto* line = row->AddComponent<UILine>();
    Transform& t = row->transform();
    line->lineNumber = Label(t, "Number", {60.0f, 30.0f}, {100.0f, 50.0f}, "", 24);
    line->dayIcon = Picture(t, "Day", {140.0f, 30.0f}, {40.0f, 40.0f})->gameObject();
    line->nightIcon = Picture(t, "Night", {140.0f, 30.0f}, {40.0f, 40.0f})->gameObject();
    line->reqLevel = Label(t, "Requirement", {225.0f, 30.0f}, {110.0f, 50.0f});
    return row;
}

GameObject* BuildBusStopRow(std::string_view, Transform* parent) {
    AwakeDeferral deferral;
    GameObject* row =
        parent ? GameObject::Create("BusStopRow", *parent) : GameObject::Create("BusStopRow");
    row->AddComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {}, kStopRowSize);
    auto* stop = row->AddComponent<UIBusStop>();
    stop->stopName = Label(row->transform(), "Name", {110.0f, 20.0f}, {220.0f, 40.0f});
    stop->stopTime = Label(row->transform(), "Time", {270.0f, 20.0f}, {100.0f, 40.0f});
    return row;
}

void BuildBusLock(LinesPanel& panel, Transform& content) {
    GameObject* note = Element(content, "BusLocked", {960.0f, 220.0f}, {420.0f, 240.0f});
    Transform& t = note->transform();
    panel.vehicleImage = Picture(t, "Vehicle", {210.0f, 190.0f}, {200.0f, 90.0f});
    panel.vehicleName = Label(t, "VehicleName", {210.0f, 125.0f}, {400.0f, 40.0f});
    Button* buy = PushButton(t, "Buy", {110.0f, 50.0f}, {200.0f, 70.0f}, "");
    panel.buyButton = buy->gameObject();
    panel.buyVehicleName = Label(buy->transform(), "BusName", {100.0f, 50.0f}, {200.0f, 30.0f});
    panel.buyVehiclePrice = Label(buy->transform(), "Price", {100.0f, 20.0f}, {200.0f, 30.0f});
    panel.changeVehicleButton =
        PushButton(t, "ChangeVehicle", {320.0f, 50.0f}, {180.0f, 70.0f}, "Change bus")
            ->gameObject();
    panel.busLocked = note;
    note->SetActive(false);
}

void BuildButtons(LinesPanel& panel, Transform& content) {
    GameObject* start = Element(content, "StartButtons", {640.0f, 60.0f}, {400.0f, 80.0f});
    panel.selectLineButton =
        PushButton(start->transform(), "Start", {200.0f, 40.0f}, {200.0f, 70.0f}, "Start");
    panel.startButtons = start;
    GameObject* end = Element(content, "EndButtons", {640.0f, 60.0f}, {400.0f, 80.0f});
    Label(end->transform(), "Finished", {200.0f, 40.0f}, {400.0f, 70.0f}, "", 24);
    panel.endButtons = end;
    end->SetActive(false);
    panel.backButton = PushButton(content, "Back", {110.0f, 60.0f}, {180.0f, 70.0f}, "Garage");
    panel.selectMapButton = PushButton(content, "Map", {1170.0f, 60.0f}, {180.0f, 70.0f}, "Map");
}

}  // namespace

void LinePanels::RegisterPrefabs() {
    Resources::RegisterPrefab(kLineRowPrefab, BuildLineRow);
    Resources::RegisterPrefab(kBusStopRowPrefab, BuildBusStopRow);
}

LinesPanel& LinePanels::BuildLinesPanel(Transform& canvas) {
    RegisterPrefabs();
    AwakeDeferral deferral;
    GameObject* root = Root(canvas, "LinesPanel");
    auto* panel = root->AddComponent<LinesPanel>();
    panel->linePrefab = kLineRowPrefab;
    panel->busStopPrefab = kBusStopRowPrefab;
    GameObject* content = Page(root->transform(), "Content", false);
    Transform& t = content->transform();
    panel->content = content;
    panel->busName = Label(t, "BusName", {640.0f, 690.0f}, {600.0f, 40.0f}, "", 28);
    GameObject* lines = Element(t, "LineRows", {200.0f, 370.0f}, {300.0f, 560.0f});
    lines->AddComponent<ToggleGroup>();
    panel->linesContent = lines;
    panel->lastStopName = Label(t, "LastStop", {560.0f, 640.0f}, {320.0f, 40.0f}, "", 24);
    panel->busStopcontent = Element(t, "StopRows", {560.0f, 370.0f}, {320.0f, 480.0f});
    panel->uiTasks = TaskRows(t, {960.0f, 620.0f}, 60.0f);
    GameObject* level = Element(t, "LevelLocked", {960.0f, 220.0f}, {420.0f, 120.0f});
    panel->levelName = Label(level->transform(), "Level", {210.0f, 60.0f}, {420.0f, 60.0f});
    panel->levelLocked = level;
    level->SetActive(false);
    BuildBusLock(*panel, t);
    BuildButtons(*panel, t);
    return *panel;
}

MissionPanel& LinePanels::BuildMissionPanel(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Root(canvas, "MissionPanel");
    auto* panel = root->AddComponent<MissionPanel>();
    GameObject* missions = Page(root->transform(), "Missions", false);
    Transform& m = missions->transform();
    panel->missions = missions;
    struct Row {
        const char* name;
        ObjectPtr<Text>* label;
        ObjectPtr<Text>* coins;
        ObjectPtr<GameObject>* icon;
    };
    const Row rows[] = {
        {"Delay", &panel->delayText, &panel->delayCoinsText, &panel->delayCoinIcon},
        {"Fines", &panel->finesText, &panel->finesCoinsText, &panel->finesCoinIcon},
        {"Tickets", &panel->ticketsText, &panel->ticketsCoinsText, &panel->ticketsCoinIcon},
        {"Satisfaction", &panel->satisfactionText, &panel->satisfactionCoinsText,
         &panel->satisfactionCoinIcon},
    };
    float y = 560.0f;
    for (const Row& row : rows) {
        Label(m, std::string(row.name) + "Title", {250.0f, y}, {240.0f, 50.0f}, "", 24);
        *row.label = Label(m, std::string(row.name) + "Value", {500.0f, y}, {200.0f, 50.0f});
        *row.coins = Label(m, std::string(row.name) + "Coins", {780.0f, y}, {200.0f, 50.0f});
        *row.icon =
            Picture(m, std::string(row.name) + "Coin", {900.0f, y}, {40.0f, 40.0f})->gameObject();
        y -= 80.0f;
    }
    panel->totalText = Label(m, "TotalCoins", {780.0f, 220.0f}, {200.0f, 60.0f}, "", 32);
    panel->totalCoinIcon = Picture(m, "TotalCoin", {900.0f, 220.0f}, {50.0f, 50.0f})->gameObject();
    panel->tasksButton = PushButton(m, "Next", {1120.0f, 80.0f}, {200.0f, 70.0f}, "Next");

    GameObject* tasks = Page(root->transform(), "Tasks", false);
    Transform& t = tasks->transform();
    panel->tasks = tasks;
    panel->uiTasks = TaskRows(t, {640.0f, 560.0f}, 70.0f);
    panel->taskBonusExp = Label(t, "BonusExp", {640.0f, 260.0f}, {300.0f, 50.0f}, "", 24);
    panel->taskTotalExp = Label(t, "TotalExp", {640.0f, 200.0f}, {300.0f, 50.0f}, "", 32);
    GameObject* unlock = Element(t, "Unlock", {640.0f, 130.0f}, {500.0f, 60.0f});
    panel->unlockText = Label(unlock->transform(), "Text", {250.0f, 30.0f}, {500.0f, 60.0f});
    panel->unlock = unlock;
    unlock->SetActive(false);
    panel->closeButton = PushButton(t, "Close", {1120.0f, 80.0f}, {200.0f, 70.0f}, "Close");
    return *panel;
}

HudPanel& LinePanels::BuildHudPanel(Transform& canvas, int stopRows, LinesPanel* lines) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "HudPanel", {200.0f, 560.0f}, {380.0f, 300.0f});
    auto* panel = root->AddComponent<HudPanel>();
    Transform& t = root->transform();
    GameObject* info = Element(t, "LineInfo", {190.0f, 260.0f}, {380.0f, 80.0f});
    panel->lineNumber = Label(info->transform(), "Number", {50.0f, 40.0f}, {90.0f, 70.0f}, "", 32);
    panel->lastBusStop = Label(info->transform(), "LastStop", {190.0f, 40.0f}, {180.0f, 70.0f});
    panel->listButton =
        PushButton(info->transform(), "Stops", {330.0f, 40.0f}, {90.0f, 60.0f}, "Stops");
    panel->lineInfo = info;
    GameObject* list = Element(t, "StopList", {190.0f, 110.0f}, {380.0f, 200.0f});
    for (int i = 0; i < stopRows; ++i) {
        GameObject* row = BuildBusStopRow(LinePanels::kBusStopRowPrefab, &list->transform());
        auto* layout = row->GetComponent<RectTransform>();
        layout->pivot = {0.5f, 1.0f};
        layout->anchoredPosition = {0.0f, -static_cast<float>(i) * kStopRowSize.y};
        panel->busStops.emplace_back(row->GetComponent<UIBusStop>());
    }
    panel->busStopsList = list;
    Button* lineButton = PushButton(t, "LineButton", {190.0f, 260.0f}, {200.0f, 70.0f}, "Lines");
    panel->lineButton = lineButton->gameObject();
    if (lines) {
        const bool bound = lines->IsActiveAndEnabled();
        lines->showButton = lineButton;
        // An enabled panel binds its buttons when enabled: bind this one now.
        if (bound) {
            lines->SetEnabled(false);
            lines->SetEnabled(true);
        }
    }
    return *panel;
}

namespace {

/// A stop toggle of the stop panel: on sends `on`, off `off`, for `door`;
/// a bar under its label shows it on (the panel keeps it as the bus is).
GameObject* StopToggle(Transform& parent, const std::string& name, glm::vec2 center,
                       const std::string& label, UIButtonFunction::BusAction on,
                       UIButtonFunction::BusAction off, int door) {
    const glm::vec2 size{100.0f, 90.0f};
    GameObject* object = Element(parent, name, center, size);
    auto* toggle = object->AddComponent<Toggle>();
    toggle->targetGraphic = object->AddComponent<Image>();
    Label(object->transform(), "Label", size * 0.5f, size, label);
    Image* bar = Picture(object->transform(), "On", {size.x * 0.5f, 10.0f}, {size.x - 20.0f, 8.0f});
    bar->color = glm::vec4(1.0f, 0.78f, 0.12f, 1.0f);
    bar->raycastTarget = false;
    toggle->graphic = bar;
    auto* function = object->AddComponent<UIButtonFunction>();
    function->action = on;
    function->revaction = off;
    function->doorIndex = door;
    return object;
}

}  // namespace

UIBusPanel& LinePanels::BuildBusPanel(Transform& canvas, int doorButtons) {
    using Action = UIButtonFunction::BusAction;
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "BusStopPanel", {640.0f, 90.0f}, {760.0f, 120.0f});
    auto* panel = root->AddComponent<UIBusPanel>();
    Transform& t = root->transform();
    for (int i = 0; i < doorButtons; ++i) {
        const glm::vec2 center{80.0f + 120.0f * static_cast<float>(i), 60.0f};
        GameObject* door =
            StopToggle(t, "Door" + std::to_string(i + 1), center, "Door " + std::to_string(i + 1),
                       Action::DOOROPEN, Action::DOORCLOSE, i);
        door->SetActive(false);
        panel->doorBtn.emplace_back(door);
    }
    panel->hydraulicBtn = StopToggle(t, "Kneel", {560.0f, 60.0f}, "Kneel", Action::SUSPENSION,
                                     Action::SUSPENSION, -1);
    panel->platformBtn = StopToggle(t, "Platform", {680.0f, 60.0f}, "Ramp", Action::PLATFORMOUT,
                                    Action::PLATFORMIN, -1);
    panel->hydraulicBtn->SetActive(false);
    panel->platformBtn->SetActive(false);
    return *panel;
}

Notification& LinePanels::BuildNotification(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "Notification", {640.0f, 560.0f}, {300.0f, 100.0f});
    auto* notice = root->AddComponent<Notification>();
    notice->lightNotification =
        Picture(root->transform(), "RedLight", {150.0f, 50.0f}, {300.0f, 100.0f})->gameObject();
    notice->crashNotification =
        Picture(root->transform(), "Crash", {150.0f, 50.0f}, {300.0f, 100.0f})->gameObject();
    notice->lightNotification->SetActive(false);
    notice->crashNotification->SetActive(false);
    return *notice;
}

SatisfactionDisplay& LinePanels::BuildSatisfactionDisplay(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "Satisfaction", {1100.0f, 680.0f}, {300.0f, 50.0f});
    auto* display = root->AddComponent<SatisfactionDisplay>();
    Image* gauge = Picture(root->transform(), "Gauge", {110.0f, 25.0f}, {220.0f, 30.0f});
    gauge->type = Image::Type::Filled;
    display->slider = gauge;
    display->value = Label(root->transform(), "Value", {260.0f, 25.0f}, {80.0f, 50.0f});
    return *display;
}

ExpValue& LinePanels::BuildExpValue(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "Experience", {1100.0f, 620.0f}, {300.0f, 50.0f});
    auto* exp = root->AddComponent<ExpValue>();
    exp->expLevel = Label(root->transform(), "Level", {25.0f, 25.0f}, {50.0f, 50.0f}, "", 28);
    Image* fill = Picture(root->transform(), "Fill", {160.0f, 25.0f}, {200.0f, 20.0f});
    fill->type = Image::Type::Filled;
    exp->fill = fill;
    exp->expCurrentValue = Label(root->transform(), "Points", {160.0f, 25.0f}, {200.0f, 50.0f});
    return *exp;
}

UIExp& LinePanels::BuildUIExp(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "ProfileLevel", {1100.0f, 560.0f}, {300.0f, 50.0f});
    auto* exp = root->AddComponent<UIExp>();
    exp->levelText = Label(root->transform(), "Level", {25.0f, 25.0f}, {50.0f, 50.0f}, "", 28);
    Image* fill = Picture(root->transform(), "Fill", {160.0f, 25.0f}, {200.0f, 20.0f});
    fill->type = Image::Type::Filled;
    exp->fill = fill;
    exp->fromText = Label(root->transform(), "From", {110.0f, 25.0f}, {100.0f, 50.0f});
    exp->toText = Label(root->transform(), "To", {240.0f, 25.0f}, {100.0f, 50.0f});
    return *exp;
}

LinePanels::Hud LinePanels::BuildHud(Transform& canvas) {
    AwakeDeferral deferral;
    Hud hud;
    hud.satisfaction = &BuildSatisfactionDisplay(canvas);
    hud.exp = &BuildExpValue(canvas);
    hud.hud = nullptr;
    hud.busPanel = &BuildBusPanel(canvas, 3);
    hud.notification = &BuildNotification(canvas);
    hud.lines = &BuildLinesPanel(canvas);
    hud.hud = &BuildHudPanel(canvas, 3, hud.lines);
    hud.mission = &BuildMissionPanel(canvas);
    return hud;
}
