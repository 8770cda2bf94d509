/*
 * Builds the line mode's panels in code: each builder creates a root element under the canvas,
 * adds the panel's component to it, lays out pictures, labels and buttons, and stores them in the
 * component's fields. The builders fix the layout and the starting visibility; the texts left
 * empty here are for the components to fill. Parts that open and close sit on a child page or card
 * that starts hidden, while the root with the component stays active. Rows for lines and stops are
 * registered as prefabs, which BuildLinesPanel does before it hands their names to its panel.
 * BuildHud joins the driving panels and depends on its order, since the HUD panel needs the lines
 * panel and later siblings draw on top.
 */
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
#include "hubs/HudEvents.h"
#include "menus/art/PanelKit.h"
#include "persistence/Trucks.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "vehicle/UIBusButtonAnimation.h"
#include "vehicle/UIButtonFunction.h"

namespace {

using Kit = PanelKit;

// The layout space for all positions below. Centres are measured from the parent's lower-left
// corner with y growing upwards, so a child at half its parent's size is centred and y = 672 lies
// near the top of the screen.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr glm::vec2 kLineRowSize{410.0f, 70.0f};
constexpr glm::vec2 kStopRowSize{350.0f, 40.0f};
constexpr glm::vec2 kTaskRowSize{400.0f, 52.0f};
// Rows are 52 units high, so this step leaves a gap of 4 between them. It must stay above the row
// height or the frames overlap.
constexpr float kTaskStep = 56.0f;

GameObject* Element(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    return Kit::Element(parent, name, center, size);
}

// The text is empty by default because most labels are only placed here and get their words from
// the component that stores them.
Text* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
            const std::string& text = {}, int fontSize = Kit::kTextSize,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return Kit::Label(parent, name, center, size, text, fontSize, alignment);
}

/// A full-screen page under `parent`, hidden or shown (the theme veils it).
GameObject* Page(Transform& parent, const std::string& name, bool shown) {
    // The page has the same size and centre as its root, so child positions on it can be read as
    // screen positions.
    GameObject* page = Kit::Picture(parent, name, kScreen * 0.5f, kScreen)->gameObject();
    page->SetActive(shown);
    return page;
}

// Spans the whole screen and stays active. The component lives here and not on the page, so hiding
// the page does not switch off the code that has to show it again.
GameObject* Root(Transform& canvas, const std::string& name) {
    return Element(canvas, name, kScreen * 0.5f, kScreen);
}

/// What each task asks, and its icon.
struct TaskLook {
    // Both fields point at string literals, so a copy of the struct can be passed around without
    // owning anything.
    const char* title;
    const char* icon;
};

TaskLook LookOf(LineTasks::TaskType type) {
    using Type = LineTasks::TaskType;
    switch (type) {
        case Type::PASSENGERS:
            return {"Carry every passenger", "icon_passengers"};
        case Type::CRASH:
            return {"No collisions", "icon_crash"};
        case Type::TIME:
            return {"Arrive on time", "icon_time"};
        case Type::TICKET:
            return {"No ticket errors", "icon_ticket"};
    }
    // Reached only for a value outside the four cases: the row then has no title and a star icon,
    // rather than undefined contents.
    return {"", "icon_star"};
}

UITask* TaskRow(Transform& parent, LineTasks::TaskType type, glm::vec2 center) {
    // The type name in the object name keeps the four rows of a page apart in the hierarchy.
    GameObject* row =
        Element(parent, std::string("Task") + LineTasks::TypeName(type), center, kTaskRowSize);
    Transform& t = row->transform();
    Kit::Frame(t, "Frame", kTaskRowSize * 0.5f, kTaskRowSize, "row");
    const TaskLook look = LookOf(type);
    Kit::Icon(t, "Icon", {30.0f, 26.0f}, {38.0f, 38.0f}, look.icon);
    Label(t, "Name", {180.0f, 26.0f}, {240.0f, 40.0f}, look.title, 18, TextAnchor::MiddleLeft);
    auto* task = row->AddComponent<UITask>();
    // The type is stored with the row because the rows are handed over as a plain list; the
    // component can then tell which task it shows without relying on its place in that list.
    task->taskType = type;
    task->expText = Kit::Value(t, "Exp", {327.0f, 26.0f}, {86.0f, 36.0f}, 17);
    // Starts with the open sprite, so a row reads as not done until UITask changes it. The field
    // keeps the object, not the image.
    task->tick =
        Kit::Icon(t, "Tick", {377.0f, 26.0f}, {34.0f, 34.0f}, UITask::kOpenSprite)->gameObject();
    return task;
}

// Creates the four rows downwards from `first`, the centre of the top one, and returns them in
// that same order. With first y 566 and step 56 the centres are 566, 510, 454 and 398.
std::vector<ObjectPtr<UITask>> TaskRows(Transform& parent, glm::vec2 first, float step) {
    std::vector<ObjectPtr<UITask>> rows;
    using Type = LineTasks::TaskType;
    int i = 0;
    for (Type type : {Type::PASSENGERS, Type::CRASH, Type::TIME, Type::TICKET})
        rows.emplace_back(TaskRow(parent, type, first - glm::vec2(0.0f, step * i++)));
    return rows;
}

// Prefab builder for one line of the list. The name argument is ignored, and a null parent gives a
// row that stands on its own. Texts are left empty for UILine to fill through the fields set here.
GameObject* BuildLineRow(std::string_view, Transform* parent) {
    // Declared before the first component is added and alive until the function returns, so it
    // spans the wiring of all fields. The other builders open with it for the same reason; keep it
    // above any AddComponent.
    AwakeDeferral deferral;
    GameObject* row =
        parent ? GameObject::Create("LineRow", *parent) : GameObject::Create("LineRow");
    // Anchored to the top centre of its parent with no offset, so whoever lists the rows has to
    // move each one down.
    row->AddComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {}, kLineRowSize);
    Transform& t = row->transform();
    // The row's frame is the toggle's picture; rows stand 6 units apart.
    Image* frame = Kit::Frame(t, "Frame", {205.0f, 35.0f}, {410.0f, 64.0f}, "row");
    // A toggle is pressed through a graphic that takes pointer hits. Without this flag on the
    // frame a click on the row would not reach it.
    frame->raycastTarget = true;
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = frame;
    auto* line = row->AddComponent<UILine>();
    line->frame = frame;
    line->badge = Kit::Frame(t, "Badge", {46.0f, 35.0f}, {68.0f, 48.0f}, "badge");
    line->lineNumber = Label(t, "Number", {46.0f, 35.0f}, {64.0f, 44.0f}, "", 26);
    line->lineNumber->fontStyle = FontStyle::Bold;
    // The day and night icons share one spot, so a line that showed both would draw one over the
    // other.
    line->dayIcon = Kit::Icon(t, "Day", {100.0f, 47.0f}, {26.0f, 26.0f}, "icon_day")->gameObject();
    line->nightIcon =
        Kit::Icon(t, "Night", {100.0f, 47.0f}, {26.0f, 26.0f}, "icon_night")->gameObject();
    line->terminus =
        Label(t, "Terminus", {222.0f, 47.0f}, {200.0f, 26.0f}, "", 18, TextAnchor::MiddleLeft);
    line->details =
        Label(t, "Details", {210.0f, 20.0f}, {224.0f, 22.0f}, "", 13, TextAnchor::MiddleLeft);
    line->details->color = Kit::kDimColour;
    line->lockIcon =
        Kit::Icon(t, "Lock", {372.0f, 45.0f}, {26.0f, 26.0f}, "icon_lock")->gameObject();
    // Hidden until a line turns out to be locked. The requirement label under it stays active but
    // has no text yet.
    line->lockIcon->SetActive(false);
    line->reqLevel = Label(t, "Requirement", {372.0f, 18.0f}, {64.0f, 20.0f}, "", 13);
    line->reqLevel->color = Kit::kValueColour;
    return row;
}

// Prefab builder for one stop. It serves the lines panel through the registered name and is also
// called directly by BuildHudPanel, so a change of size or anchors here moves the rows in both
// places.
GameObject* BuildBusStopRow(std::string_view, Transform* parent) {
    AwakeDeferral deferral;
    GameObject* row =
        parent ? GameObject::Create("BusStopRow", *parent) : GameObject::Create("BusStopRow");
    row->AddComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {}, kStopRowSize);
    Transform& t = row->transform();
    Kit::Icon(t, "Icon", {18.0f, 20.0f}, {24.0f, 24.0f}, "icon_stop");
    auto* stop = row->AddComponent<UIBusStop>();
    stop->stopName =
        Label(t, "Name", {156.0f, 20.0f}, {232.0f, 36.0f}, "", 18, TextAnchor::MiddleLeft);
    stop->stopTime =
        Label(t, "Time", {310.0f, 20.0f}, {72.0f, 36.0f}, "", 17, TextAnchor::MiddleRight);
    stop->stopTime->color = Kit::kValueColour;
    return row;
}

// Builds the card shown when the line asks for another bus, with one button to buy it and one to
// change to it. It has the same centre as the LevelLocked card, so the two would overlap if shown
// together.
void BuildBusLock(LinesPanel& panel, Transform& content) {
    GameObject* note = Element(content, "BusLocked", {1050.0f, 290.0f}, {400.0f, 170.0f});
    Transform& t = note->transform();
    Kit::Frame(t, "Frame", {200.0f, 85.0f}, {400.0f, 170.0f}, "row");
    panel.vehicleImage = Kit::Icon(t, "Vehicle", {100.0f, 115.0f}, {180.0f, 90.0f}, "icon_bus");
    panel.vehicleName = Label(t, "VehicleName", {296.0f, 115.0f}, {196.0f, 84.0f}, "", 17);
    Button* buy = Kit::PushButton(t, "Buy", {106.0f, 34.0f}, {196.0f, 54.0f}, "", "button_go");
    // The button is stored twice: as an object, which can be shown or hidden, and as the Button,
    // whose click can be bound. The change button below is handled the same way.
    panel.buyButton = buy->gameObject();
    panel.buyBusButton = buy;
    // The button has no caption of its own; three parts share its 196 units of width. The name
    // spans 6 to 134, the coin 140 to 160 and the price 161 to 195, so a wider name box would run
    // under the coin.
    panel.buyVehicleName =
        Label(buy->transform(), "BusName", {70.0f, 27.0f}, {128.0f, 44.0f}, "", 14);
    Kit::Icon(buy->transform(), "Coin", {150.0f, 27.0f}, {20.0f, 20.0f}, "icon_coin");
    panel.buyVehiclePrice = Label(buy->transform(), "Price", {178.0f, 27.0f}, {34.0f, 40.0f}, "",
                                  14, TextAnchor::MiddleLeft);
    panel.buyVehiclePrice->fontStyle = FontStyle::Bold;
    Button* change =
        Kit::PushButton(t, "ChangeVehicle", {300.0f, 34.0f}, {180.0f, 54.0f}, "Change bus");
    panel.changeVehicleButton = change->gameObject();
    panel.changeBusButton = change;
    panel.busLocked = note;
    // Hidden only after it is filled and stored, so the panel holds a complete card that it can
    // show by activating this one object.
    note->SetActive(false);
}

void BuildButtons(LinesPanel& panel, Transform& content) {
    // The start and end groups occupy the same place at the bottom right and are meant as
    // alternatives: the start group is active from the beginning and the end group is hidden
    // below. Activating one without hiding the other stacks them.
    GameObject* start = Element(content, "StartButtons", {1130.0f, 55.0f}, {240.0f, 70.0f});
    panel.selectLineButton = Kit::PushButton(start->transform(), "Start", {120.0f, 35.0f},
                                             {240.0f, 64.0f}, "Start", "button_go", "icon_bus");
    panel.startButtons = start;
    GameObject* end = Element(content, "EndButtons", {1130.0f, 55.0f}, {240.0f, 70.0f});
    Kit::Frame(end->transform(), "Frame", {120.0f, 35.0f}, {240.0f, 64.0f}, "row");
    Kit::Icon(end->transform(), "Icon", {34.0f, 35.0f}, {36.0f, 36.0f}, "icon_terminal");
    Label(end->transform(), "Finished", {140.0f, 35.0f}, {170.0f, 56.0f}, "Line complete", 20);
    panel.endButtons = end;
    end->SetActive(false);
    panel.backButton = Kit::PushButton(content, "Back", {110.0f, 55.0f}, {190.0f, 64.0f}, "Garage",
                                       "button_plain", "icon_bus");
    panel.selectMapButton =
        Kit::PushButton(content, "Map", {310.0f, 55.0f}, {170.0f, 64.0f}, "Map", "button_plain");
    // The options popup opens over the panel (whoever shows the options answers).
    Kit::PushButton(content, "Options", {490.0f, 55.0f}, {170.0f, 64.0f}, "Options", "button_plain")
        ->onClick.AddListener([] {
            // The hub is looked up at each press instead of being captured, so the listener holds
            // no pointer that could outlive it. Without a hub the press does nothing.
            if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowOptions();
        });
}

}  // namespace

// Has to run before anything asks for these names. BuildLinesPanel calls it first, so callers of
// that builder need no separate setup; other users of the row names must call it themselves.
void LinePanels::RegisterPrefabs() {
    Resources::RegisterPrefab(kLineRowPrefab, BuildLineRow);
    Resources::RegisterPrefab(kBusStopRowPrefab, BuildBusStopRow);
}

LinesPanel& LinePanels::BuildLinesPanel(Transform& canvas) {
    RegisterPrefabs();
    AwakeDeferral deferral;
    GameObject* root = Root(canvas, "LinesPanel");
    auto* panel = root->AddComponent<LinesPanel>();
    panel->garageBuses = Trucks::getObjects();
    // The panel gets the names of the row prefabs, not finished rows, and can make as many rows as
    // there are lines or stops.
    panel->linePrefab = kLineRowPrefab;
    panel->busStopPrefab = kBusStopRowPrefab;
    // All visible parts go on this hidden page, so the panel is closed after building although its
    // root is active.
    GameObject* content = Page(root->transform(), "Content", false);
    Transform& t = content->transform();
    panel->content = content;
    // The bus being driven, across the top.
    Kit::Frame(t, "Header", {640.0f, 672.0f}, {1240.0f, 72.0f});
    Kit::Icon(t, "BusIcon", {62.0f, 672.0f}, {56.0f, 48.0f}, "icon_bus");
    panel->busName = Label(t, "BusName", {340.0f, 672.0f}, {500.0f, 44.0f}, "", Kit::kTitleSize,
                           TextAnchor::MiddleLeft);
    panel->busName->fontStyle = FontStyle::Bold;
    Kit::Caption(t, "Choose", {1060.0f, 672.0f}, {360.0f, 30.0f}, "CHOOSE A LINE");
    // The city's lines on the left.
    Kit::Frame(t, "LinesFrame", {225.0f, 370.0f}, {430.0f, 520.0f});
    Kit::Caption(t, "LinesCaption", {225.0f, 608.0f}, {400.0f, 24.0f}, "LINES");
    GameObject* lines = Element(t, "LineRows", {225.0f, 340.0f}, {410.0f, 480.0f});
    // The group belongs to the container because the rows do not exist yet. BuildLineRow does not
    // join its toggle to any group, so rows must be assigned to this one if only one line is to be
    // selected at a time.
    lines->AddComponent<ToggleGroup>();
    panel->linesContent = lines;
    // The focused line's stops in the middle.
    Kit::Frame(t, "StopsFrame", {652.0f, 370.0f}, {380.0f, 520.0f});
    Kit::Caption(t, "StopsCaption", {652.0f, 608.0f}, {350.0f, 24.0f}, "DESTINATION");
    Kit::Icon(t, "TerminusIcon", {492.0f, 574.0f}, {32.0f, 32.0f}, "icon_terminal");
    panel->lastStopName =
        Label(t, "LastStop", {670.0f, 574.0f}, {310.0f, 34.0f}, "", 22, TextAnchor::MiddleLeft);
    panel->lastStopName->fontStyle = FontStyle::Bold;
    // As wide as a stop row. Rows are 40 units high, so the 420 units of height hold ten whole
    // rows.
    panel->busStopcontent = Element(t, "StopRows", {652.0f, 330.0f}, {350.0f, 420.0f});
    // Its tasks and what it still asks for on the right.
    Kit::Frame(t, "TasksFrame", {1050.0f, 420.0f}, {420.0f, 420.0f});
    Kit::Caption(t, "TasksCaption", {1050.0f, 608.0f}, {390.0f, 24.0f}, "TASKS");
    // The last of the four rows ends at 398 - 26 = 372, above the LevelLocked card, whose top edge
    // is at 290 + 45 = 335.
    panel->uiTasks = TaskRows(t, {1050.0f, 566.0f}, kTaskStep);
    GameObject* level = Element(t, "LevelLocked", {1050.0f, 290.0f}, {400.0f, 90.0f});
    Kit::Frame(level->transform(), "Frame", {200.0f, 45.0f}, {400.0f, 90.0f}, "row");
    Kit::Icon(level->transform(), "Lock", {40.0f, 45.0f}, {40.0f, 40.0f}, "icon_lock");
    panel->levelName = Label(level->transform(), "Level", {225.0f, 45.0f}, {300.0f, 70.0f}, "", 19,
                             TextAnchor::MiddleLeft);
    panel->levelLocked = level;
    level->SetActive(false);
    BuildBusLock(*panel, t);
    BuildButtons(*panel, t);
    return *panel;
}

// Builds the two pages of the end-of-line report: earnings first, then tasks and experience. Both
// start hidden and cover the same area, so only one should be active at a time.
MissionPanel& LinePanels::BuildMissionPanel(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Root(canvas, "MissionPanel");
    auto* panel = root->AddComponent<MissionPanel>();
    GameObject* missions = Page(root->transform(), "Missions", false);
    Transform& m = missions->transform();
    panel->missions = missions;
    Kit::Frame(m, "Frame", {640.0f, 380.0f}, {760.0f, 560.0f});
    Kit::Icon(m, "TitleIcon", {500.0f, 615.0f}, {44.0f, 44.0f}, "icon_terminal");
    Text* title =
        Label(m, "Title", {640.0f, 615.0f}, {560.0f, 50.0f}, "Line complete", Kit::kTitleSize);
    title->fontStyle = FontStyle::Bold;
    Kit::Caption(m, "Caption", {640.0f, 572.0f}, {560.0f, 22.0f}, "YOUR EARNINGS");
    // Describes one earnings row. The last three members are addresses of fields in the panel,
    // which lets one loop create the rows and still store each result in its own field. They are
    // used only while the panel is being built.
    struct Row {
        const char* name;
        const char* title;
        const char* icon;
        ObjectPtr<Text>* label;
        ObjectPtr<Text>* coins;
        ObjectPtr<GameObject>* coinIcon;
    };
    const Row rows[] = {
        {"Delay", "Punctuality", "icon_time", &panel->delayText, &panel->delayCoinsText,
         &panel->delayCoinIcon},
        {"Fines", "Fines", "icon_crash", &panel->finesText, &panel->finesCoinsText,
         &panel->finesCoinIcon},
        {"Tickets", "Passengers", "icon_passengers", &panel->ticketsText, &panel->ticketsCoinsText,
         &panel->ticketsCoinIcon},
        {"Satisfaction", "Satisfaction", "icon_smile", &panel->satisfactionText,
         &panel->satisfactionCoinsText, &panel->satisfactionCoinIcon},
    };
    // Centres run 516, 448, 380 and 312. The last row ends at 282 and the total bar begins at 257,
    // so a fifth row at 244 would land on the total.
    float y = 516.0f;
    for (const Row& row : rows) {
        // Copied into a string so that suffixes can be appended; every object of the row gets a
        // name of its own, such as DelayIcon or DelayCoin.
        const std::string name = row.name;
        Kit::Frame(m, name + "Row", {640.0f, y}, {700.0f, 60.0f}, "row");
        Kit::Icon(m, name + "Icon", {322.0f, y}, {40.0f, 40.0f}, row.icon);
        Label(m, name + "Title", {450.0f, y}, {200.0f, 44.0f}, row.title, 21,
              TextAnchor::MiddleLeft);
        *row.label = Label(m, name + "Value", {640.0f, y}, {150.0f, 44.0f}, "", 21);
        *row.coins = Kit::Value(m, name + "Coins", {820.0f, y}, {150.0f, 44.0f}, 24,
                                TextAnchor::MiddleRight);
        *row.coinIcon =
            Kit::Icon(m, name + "Coin", {930.0f, y}, {34.0f, 34.0f}, "icon_coin")->gameObject();
        y -= 68.0f;
    }
    // The total stands out: a lit bar, bigger figures.
    Kit::Frame(m, "TotalRow", {640.0f, 218.0f}, {700.0f, 78.0f}, "row_active");
    Text* total = Label(m, "TotalTitle", {450.0f, 218.0f}, {200.0f, 54.0f}, "Total", 28,
                        TextAnchor::MiddleLeft);
    total->fontStyle = FontStyle::Bold;
    panel->totalText =
        Kit::Value(m, "TotalCoins", {800.0f, 218.0f}, {190.0f, 60.0f}, 38, TextAnchor::MiddleRight);
    panel->totalCoinIcon =
        Kit::Icon(m, "TotalCoin", {928.0f, 218.0f}, {50.0f, 50.0f}, "icon_coin")->gameObject();
    // Stored without a listener: moving on to the tasks page is left to the component that owns
    // both pages.
    panel->tasksButton = Kit::PushButton(m, "Next", {880.0f, 140.0f}, {200.0f, 60.0f}, "Next",
                                         "button", "icon_star");

    GameObject* tasks = Page(root->transform(), "Tasks", false);
    Transform& t = tasks->transform();
    panel->tasks = tasks;
    Kit::Frame(t, "Frame", {640.0f, 370.0f}, {560.0f, 600.0f});
    Kit::Icon(t, "TitleIcon", {530.0f, 615.0f}, {44.0f, 44.0f}, "icon_exp");
    Text* tasksTitle =
        Label(t, "Title", {640.0f, 615.0f}, {380.0f, 50.0f}, "Line tasks", Kit::kTitleSize);
    tasksTitle->fontStyle = FontStyle::Bold;
    // A wider step than on the lines panel: centres 545, 483, 421 and 359, with gaps of 10. The
    // last row ends at 333, clear of the bonus bar that starts at 315.
    panel->uiTasks = TaskRows(t, {640.0f, 545.0f}, 62.0f);
    Kit::Frame(t, "BonusRow", {640.0f, 290.0f}, {400.0f, 50.0f}, "row");
    Label(t, "BonusTitle", {530.0f, 290.0f}, {170.0f, 40.0f}, "Line bonus", 19,
          TextAnchor::MiddleLeft);
    panel->taskBonusExp =
        Kit::Value(t, "BonusExp", {745.0f, 290.0f}, {170.0f, 40.0f}, 22, TextAnchor::MiddleRight);
    Kit::Frame(t, "TotalRow", {640.0f, 228.0f}, {400.0f, 62.0f}, "row_active");
    Text* expTotal = Label(t, "TotalTitle", {530.0f, 228.0f}, {170.0f, 50.0f}, "Total", 24,
                           TextAnchor::MiddleLeft);
    expTotal->fontStyle = FontStyle::Bold;
    panel->taskTotalExp =
        Kit::Value(t, "TotalExp", {740.0f, 228.0f}, {180.0f, 50.0f}, 30, TextAnchor::MiddleRight);
    GameObject* unlock = Element(t, "Unlock", {640.0f, 165.0f}, {400.0f, 50.0f});
    Kit::Icon(unlock->transform(), "Icon", {30.0f, 25.0f}, {36.0f, 36.0f}, "icon_star");
    panel->unlockText =
        Kit::Value(unlock->transform(), "Text", {215.0f, 25.0f}, {330.0f, 44.0f}, 22);
    // The message keeps its object and its text apart: unlockText takes the words, while this
    // object shows or hides them together with the star.
    panel->unlock = unlock;
    unlock->SetActive(false);
    panel->closeButton =
        Kit::PushButton(t, "Close", {640.0f, 104.0f}, {200.0f, 56.0f}, "Close", "button");
    return *panel;
}

// Builds the driving panel at the top left: line info, the next stops and the button that opens
// the lines panel. `stopRows` fixes how many stop rows exist; `lines` may be null, in which case
// the button is created but not tied to a lines panel.
HudPanel& LinePanels::BuildHudPanel(Transform& canvas, int stopRows, LinesPanel* lines) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "HudPanel", {200.0f, 560.0f}, {380.0f, 300.0f});
    auto* panel = root->AddComponent<HudPanel>();
    Transform& t = root->transform();
    GameObject* info = Element(t, "LineInfo", {190.0f, 260.0f}, {380.0f, 80.0f});
    Transform& i = info->transform();
    Kit::Frame(i, "Frame", {190.0f, 40.0f}, {380.0f, 76.0f});
    Kit::Frame(i, "Badge", {52.0f, 40.0f}, {80.0f, 56.0f}, "badge")->color =
        glm::vec4(0.16f, 0.47f, 0.88f, 1.0f);
    panel->lineNumber = Label(i, "Number", {52.0f, 40.0f}, {76.0f, 52.0f}, "", 30);
    panel->lineNumber->fontStyle = FontStyle::Bold;
    Kit::Icon(i, "Terminus", {112.0f, 40.0f}, {26.0f, 26.0f}, "icon_terminal");
    panel->lastBusStop =
        Label(i, "LastStop", {205.0f, 40.0f}, {150.0f, 64.0f}, "", 18, TextAnchor::MiddleLeft);
    panel->listButton = Kit::PushButton(i, "Stops", {330.0f, 40.0f}, {84.0f, 56.0f}, "Stops");
    panel->lineInfo = info;
    GameObject* list = Element(t, "StopList", {190.0f, 110.0f}, {380.0f, 200.0f});
    Kit::Frame(list->transform(), "Frame", {190.0f, 100.0f}, {380.0f, 200.0f});
    // Rows start 12 units below the top of a list 200 high and take 40 each. Three rows end at 132
    // and four at 172; a fifth would reach 212 and stick out of the frame.
    for (int r = 0; r < stopRows; ++r) {
        GameObject* row = BuildBusStopRow(LinePanels::kBusStopRowPrefab, &list->transform());
        auto* layout = row->GetComponent<RectTransform>();
        // With the pivot on the top edge, the offset below is the distance from the list's top to
        // the row's top: -12, -52, -92 for the first three rows.
        layout->pivot = {0.5f, 1.0f};
        layout->anchoredPosition = {0.0f, -12.0f - static_cast<float>(r) * kStopRowSize.y};
        panel->busStops.emplace_back(row->GetComponent<UIBusStop>());
    }
    panel->busStopsList = list;
    // Shares its centre with the line info and is added later, so it draws over the info whenever
    // both are active.
    Button* lineButton = Kit::PushButton(t, "LineButton", {190.0f, 260.0f}, {200.0f, 64.0f},
                                         "Lines", "button", "icon_bus");
    panel->lineButton = lineButton->gameObject();
    if (lines) {
        // Read before the field changes, to tell whether the panel may already have bound its
        // buttons without this one.
        const bool bound = lines->IsActiveAndEnabled();
        lines->showButton = lineButton;
        // An enabled panel binds its buttons when enabled: bind this one now.
        if (bound) {
            // Switching off and on repeats everything the panel does on disable and enable, not
            // just the binding of this button. A panel that is not active is left alone and finds
            // the button in its field when it is enabled.
            lines->SetEnabled(false);
            lines->SetEnabled(true);
        }
    }
    return *panel;
}

namespace {

/// A stop toggle of the stop panel: on sends `on`, off `off`, for `door`;
/// the panel keeps it as the bus is. `face` is its picture ("button" frame
/// with an icon and a label, or a door); `shownOn` what shows it on (an
/// amber bar under the label, the open door).
Toggle* StopToggle(GameObject& object, Image& face, Graphic& shownOn,
                   UIButtonFunction::BusAction on, UIButtonFunction::BusAction off, int door) {
    auto* toggle = object.AddComponent<Toggle>();
    toggle->targetGraphic = &face;
    // A toggle shows this graphic while it is on and hides it while off, so the bar or the open
    // door follows the state without further code.
    toggle->graphic = &shownOn;
    auto* function = object.AddComponent<UIButtonFunction>();
    // Both directions are stored on the same function component, so switching off can send a
    // different action from switching on.
    function->action = on;
    function->revaction = off;
    function->doorIndex = door;
    return toggle;
}

/// The toggle's look while on: `icon` lit amber (`lit`), an amber ring
/// round the button.
void StopButtonLook(GameObject& object, Image& icon, glm::vec2 size, const glm::vec4& lit) {
    constexpr float kRingMargin = 6.0f;
    // The ring is larger than the button by 6 units on each side: a 170 x 52 button gets a ring of
    // 182 x 64, which stays visible around the face.
    Image* ring = Kit::Frame(object.transform(), "Outline", size * 0.5f,
                             size + glm::vec2(2.0f * kRingMargin), "control_outline");
    // Only the image is disabled, not its object. The toggle starts off, so the ring must not show
    // until the animation component enables it.
    ring->SetEnabled(false);
    auto* look = object.AddComponent<UIBusButtonAnimation>();
    look->sprite = &icon;
    look->activeIconColor = lit;
    look->outline = ring;
}

/// A kneel or ramp toggle: a button frame with its icon and label, lit
/// amber along the bottom while on.
GameObject* StopButton(Transform& parent, const std::string& name, glm::vec2 center,
                       const std::string& label, const std::string& icon,
                       UIButtonFunction::BusAction on, UIButtonFunction::BusAction off) {
    const glm::vec2 size{170.0f, 52.0f};
    GameObject* object = Element(parent, name, center, size);
    // The face sits on the button's own object, so the toggle and its picture share one rectangle
    // and the children draw over it.
    Image* face = object->AddComponent<Image>();
    face->sprite = "button";
    face->type = Image::Type::Sliced;
    // Icon and label are centred at 28, not at half the height of 26, to make room for the bar:
    // the icon spans 9 to 47 and the bar 3 to 9.
    Image* glyph = Kit::Icon(object->transform(), "Icon", {30.0f, 28.0f}, {38.0f, 38.0f}, icon);
    Text* text = Label(object->transform(), "Label", {105.0f, 28.0f}, {110.0f, 40.0f}, label);
    text->fontStyle = FontStyle::Bold;
    Image* bar = Kit::Frame(object->transform(), "On", {85.0f, 6.0f}, {150.0f, 6.0f}, "bar_fill");
    bar->color = glm::vec4(1.0f, 0.78f, 0.12f, 1.0f);
    // The -1 stands for no door, since these actions concern the whole bus; real door indices
    // start at 0.
    StopToggle(*object, *face, *bar, on, off, -1);
    StopButtonLook(*object, *glyph, size, glm::vec4(1.0f, 0.82f, 0.34f, 1.0f));
    return object;
}

/// A door toggle: the closed door's picture, the open door over it while on,
/// its number at the sill.
GameObject* DoorButton(Transform& parent, int index, glm::vec2 center) {
    using Action = UIButtonFunction::BusAction;
    const glm::vec2 size{60.0f, 78.0f};
    // Names and the printed number count from 1, while the index passed to the toggle stays
    // zero-based. For index 0 the object is Door1 and the action goes to door 0.
    GameObject* door = Kit::Element(parent, "Door" + std::to_string(index + 1), center, size);
    Image* leaf = door->AddComponent<Image>();
    leaf->sprite = "icon_door";
    Image* open = Kit::Icon(door->transform(), "On", size * 0.5f, size, "icon_door_open");
    // The open picture has to fill the same 60 x 78 rectangle as the closed leaf. If it kept its
    // own proportions, parts of the closed door could show beside it.
    open->preserveAspect = false;
    Text* number = Label(door->transform(), "Label", {30.0f, 11.0f}, {40.0f, 20.0f},
                         std::to_string(index + 1), 14);
    number->fontStyle = FontStyle::Bold;
    number->color = Kit::kDarkText;
    StopToggle(*door, *leaf, *open, Action::DOOROPEN, Action::DOORCLOSE, index);
    // The open door serves both as the toggle's graphic and as the icon to tint, so the lit colour
    // is seen on the picture that appears when the door is on.
    StopButtonLook(*door, *open, size, glm::vec4(1.0f, 0.9f, 0.62f, 1.0f));
    return door;
}

}  // namespace

// Builds the controls for a stopped bus: a drawing of the bus with up to `doorButtons` door
// toggles on it, and the kneel and ramp toggles beside it. Everything optional starts hidden,
// because not every bus has every part.
UIBusPanel& LinePanels::BuildBusPanel(Transform& canvas, int doorButtons) {
    using Action = UIButtonFunction::BusAction;
    AwakeDeferral deferral;
    // Over the instrument cluster along the bottom of the screen, clear of
    // the mini-map in the bottom-right corner.
    GameObject* root = Element(canvas, "BusStopPanel", {620.0f, 184.0f}, {800.0f, 140.0f});
    auto* panel = root->AddComponent<UIBusPanel>();
    // Everything is on "Content", shown while the panel is open.
    GameObject* content = Element(root->transform(), "Content", {400.0f, 70.0f}, {800.0f, 140.0f});
    // Hidden here although the parts are added afterwards; children created under it do not appear
    // until the panel opens.
    content->SetActive(false);
    panel->content = content;
    Transform& t = content->transform();
    Kit::Frame(t, "Frame", {400.0f, 70.0f}, {800.0f, 140.0f});
    // The bus from its door side, front to the right; the door buttons
    // stand where the bus's doors are (laid out when it stops).
    GameObject* body = Element(t, "Bus", {300.0f, 76.0f}, {540.0f, 84.0f});
    Transform& b = body->transform();
    Kit::Frame(b, "Body", {270.0f, 42.0f}, {540.0f, 84.0f}, "badge")->color =
        glm::vec4(0.96f, 0.72f, 0.22f, 1.0f);
    Kit::Frame(b, "Windows", {262.0f, 58.0f}, {500.0f, 30.0f}, "badge")->color =
        glm::vec4(0.5f, 0.72f, 0.9f, 1.0f);
    Kit::Frame(b, "Windscreen", {526.0f, 50.0f}, {20.0f, 56.0f}, "badge")->color =
        glm::vec4(0.5f, 0.72f, 0.9f, 1.0f);
    for (const float x : {90.0f, 440.0f})
        Kit::Icon(b, "Wheel", {x, 2.0f}, {40.0f, 40.0f}, "icon_wheel");
    // The rectangle of the drawn bus is kept as the reference for placing the doors, which are its
    // children. Moving or resizing the body therefore moves the door area with it.
    panel->doorTrack = body->GetComponent<RectTransform>();
    for (int d = 0; d < doorButtons; ++d) {
        // Starting positions from the front backwards: 470, 290 and 110 for three doors. A fourth
        // would be at -70, outside the 540 units of the body, until the doors are laid out.
        GameObject* door = DoorButton(b, d, {470.0f - 180.0f * static_cast<float>(d), 40.0f});
        door->SetActive(false);
        // Appended in index order, so the place in the list equals the door index its toggle
        // sends.
        panel->doorBtn.emplace_back(door);
    }
    // Kneeling sends the same action when switched on and when switched off, unlike the ramp
    // below, which has separate actions for out and in.
    panel->hydraulicBtn = StopButton(t, "Kneel", {690.0f, 100.0f}, "Kneel", "icon_kneel",
                                     Action::SUSPENSION, Action::SUSPENSION);
    panel->platformBtn = StopButton(t, "Platform", {690.0f, 40.0f}, "Ramp", "icon_ramp",
                                    Action::PLATFORMOUT, Action::PLATFORMIN);
    panel->hydraulicBtn->SetActive(false);
    panel->platformBtn->SetActive(false);
    return *panel;
}

Notification& LinePanels::BuildNotification(Transform& canvas) {
    AwakeDeferral deferral;
    // In the HUD's notice column at the top, under the stop's notices.
    constexpr glm::vec2 size{420.0f, 60.0f};
    GameObject* root = Kit::Pinned(canvas, "Notification", {0.5f, 1.0f}, {0.0f, -154.0f}, size);
    auto* notice = root->AddComponent<Notification>();
    // Makes one hidden card and returns its object. `root` is captured by reference, which holds
    // because the lambda is used only within this function. Both cards fill the same rectangle, so
    // two shown at once would overlap.
    const auto card = [&root, size](const char* name, const char* icon, const char* text) {
        GameObject* note =
            Kit::Glass(root->transform(), name, size * 0.5f, size, true)->gameObject();
        Kit::Icon(note->transform(), "Icon", {40.0f, 30.0f}, {44.0f, 44.0f}, icon);
        Text* words = Label(note->transform(), "Text", {230.0f, 30.0f}, {320.0f, 48.0f}, text, 22);
        words->fontStyle = FontStyle::Bold;
        note->SetActive(false);
        return note;
    };
    notice->lightNotification = card("RedLight", "icon_light", "Red light! Fined");
    notice->crashNotification = card("Crash", "icon_crash", "Collision! Fined");
    return *notice;
}

SatisfactionDisplay& LinePanels::BuildSatisfactionDisplay(Transform& canvas) {
    AwakeDeferral deferral;
    // Top right, beside the pause and camera buttons.
    GameObject* root = Element(canvas, "Satisfaction", {1036.0f, 684.0f}, {300.0f, 50.0f});
    auto* display = root->AddComponent<SatisfactionDisplay>();
    Kit::Icon(root->transform(), "Icon", {22.0f, 25.0f}, {36.0f, 36.0f}, "icon_smile");
    Kit::Frame(root->transform(), "Track", {140.0f, 25.0f}, {190.0f, 24.0f}, "bar");
    Image* gauge =
        Kit::Frame(root->transform(), "Gauge", {140.0f, 25.0f}, {186.0f, 20.0f}, "bar_fill");
    // A filled image is cut off according to its fill amount, which lets the gauge shrink without
    // being resized. It is 4 units smaller than the track each way, leaving a rim of 2.
    gauge->type = Image::Type::Filled;
    display->slider = gauge;
    display->value = Label(root->transform(), "Value", {270.0f, 25.0f}, {60.0f, 40.0f}, "", 20);
    display->value->fontStyle = FontStyle::Bold;
    return *display;
}

// Builds the experience bar of the driving HUD, directly under the satisfaction gauge: the same x
// and width, 58 units lower, which leaves 8 units between the two.
ExpValue& LinePanels::BuildExpValue(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "Experience", {1036.0f, 626.0f}, {300.0f, 50.0f});
    auto* exp = root->AddComponent<ExpValue>();
    Kit::Icon(root->transform(), "Badge", {25.0f, 25.0f}, {46.0f, 46.0f}, "icon_level");
    exp->expLevel = Label(root->transform(), "Level", {25.0f, 22.0f}, {40.0f, 30.0f}, "", 18);
    exp->expLevel->fontStyle = FontStyle::Bold;
    Kit::Frame(root->transform(), "Track", {170.0f, 25.0f}, {220.0f, 26.0f}, "bar");
    Image* fill =
        Kit::Frame(root->transform(), "Fill", {170.0f, 25.0f}, {216.0f, 22.0f}, "bar_fill");
    fill->type = Image::Type::Filled;
    fill->color = glm::vec4(0.35f, 0.6f, 0.95f, 1.0f);
    exp->fill = fill;
    // Created after the track and the fill so that the points are drawn over the bar and stay
    // readable at any fill.
    exp->expCurrentValue =
        Label(root->transform(), "Points", {170.0f, 25.0f}, {210.0f, 26.0f}, "", 15);
    return *exp;
}

// A variant of the experience bar for showing a level's range: two labels over the bar in place of
// the single points label. BuildHud does not create it, so a screen that wants it calls this
// itself.
UIExp& LinePanels::BuildUIExp(Transform& canvas) {
    AwakeDeferral deferral;
    GameObject* root = Element(canvas, "ProfileLevel", {1100.0f, 560.0f}, {300.0f, 50.0f});
    auto* exp = root->AddComponent<UIExp>();
    Kit::Icon(root->transform(), "Badge", {25.0f, 25.0f}, {46.0f, 46.0f}, "icon_level");
    exp->levelText = Label(root->transform(), "Level", {25.0f, 22.0f}, {40.0f, 30.0f}, "", 18);
    exp->levelText->fontStyle = FontStyle::Bold;
    Kit::Frame(root->transform(), "Track", {170.0f, 25.0f}, {220.0f, 26.0f}, "bar");
    Image* fill =
        Kit::Frame(root->transform(), "Fill", {170.0f, 25.0f}, {216.0f, 22.0f}, "bar_fill");
    fill->type = Image::Type::Filled;
    fill->color = glm::vec4(0.35f, 0.6f, 0.95f, 1.0f);
    exp->fill = fill;
    // The two labels share the track, which spans 60 to 280: this one covers 65 to 165 and the
    // next 180 to 280, so long numbers do not meet in the middle.
    exp->fromText = Label(root->transform(), "From", {115.0f, 25.0f}, {100.0f, 24.0f}, "", 15);
    exp->toText = Label(root->transform(), "To", {230.0f, 25.0f}, {100.0f, 24.0f}, "", 15);
    return *exp;
}

// Builds all driving panels on one canvas and returns plain pointers to their components. The
// objects belong to the canvas hierarchy, so the pointers are valid only as long as the panels
// exist.
LinePanels::Hud LinePanels::BuildHud(Transform& canvas) {
    AwakeDeferral deferral;
    Hud hud;
    hud.satisfaction = &BuildSatisfactionDisplay(canvas);
    hud.exp = &BuildExpValue(canvas);
    // Null until the lines panel exists, because BuildHudPanel needs it to hand over the button
    // that opens it.
    hud.hud = nullptr;
    hud.busPanel = &BuildBusPanel(canvas, 3);
    hud.notification = &BuildNotification(canvas);
    hud.lines = &BuildLinesPanel(canvas);
    // The three stop rows fit the list without spilling over its frame. Passing the lines panel
    // ties the HUD's button to it; building this before the lines panel would leave that link out.
    hud.hud = &BuildHudPanel(canvas, 3, hud.lines);
    // The lines panel covers the driving HUD while it is open.
    hud.lines->transform().SetAsLastSibling();
    // Created after the lines panel was moved to the end, so the mission panel becomes the last
    // sibling and covers the lines panel as well as the HUD.
    hud.mission = &BuildMissionPanel(canvas);
    return hud;
}
