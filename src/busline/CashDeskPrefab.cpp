/*
 * Builds the ticket desk as a tree of UI objects and hands its parts to one UICash component,
 * which runs the sale. Build copies the authored values into UICash first, and then three builders
 * add the ticket, money and printer parts and store pointers to them in the same component. That
 * order matters, because captions, pictures and sizes are read back from the ticket data already
 * copied. Control returns the other way through button listeners, which hold a handle to UICash
 * and test it on each press.
 */
#include "busline/CashDeskPrefab.h"

#include <string>

#include "busline/CashDeskContent.h"
#include "busline/UICash.h"
#include "busline/UITicketArea.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Layout of the panel, canvas units from its centre.
constexpr glm::vec2 kPanelSize{1000.0f, 600.0f};
constexpr glm::vec2 kTicketButtonSize{160.0f, 70.0f};
constexpr glm::vec2 kContainerSize{300.0f, 80.0f};
constexpr glm::vec2 kMoneyAreaSize{300.0f, 250.0f};
constexpr glm::vec2 kChangeAreaSize{300.0f, 200.0f};
constexpr glm::vec2 kActionButtonSize{160.0f, 60.0f};
constexpr glm::vec2 kChangeButtonSize{100.0f, 50.0f};
constexpr float kChangeButtonStep = 110.0f;
constexpr glm::vec2 kChangeRowStart{-450.0f, -250.0f};
constexpr int kLabelFontSize = 22;
/// The hint arrow points at the change tray for this long once the money
/// is handed over, then back at the tickets, seconds.
constexpr float kArrowChangeSeconds = 3.0f;
constexpr float kIdleStateSeconds = 1.0f;

/// The hint arrow: "Tickets" until the money is handed over
/// ("NextAnimation"), then "Change" for a while.
AnimatorController ArrowController() {
    AnimatorController controller;
    controller.states = {{"Tickets", kIdleStateSeconds, true},
                         {"Change", kArrowChangeSeconds, false}};
    // The arrow rests on the tickets until the trigger fires; a trigger is consumed by the
    // transition it starts, so each handover needs a new one.
    controller.defaultState = "Tickets";
    AnimatorTransition next;
    next.from = "Tickets";
    next.to = "Change";
    next.conditions = {{AnimatorCondition::Kind::Trigger, "NextAnimation"}};
    AnimatorTransition back;
    back.from = "Change";
    back.to = "Tickets";
    // No condition is set on the way back, so the end of the "Change" state alone returns the
    // arrow. Its length, kArrowChangeSeconds, therefore decides how long the arrow points at the
    // tray.
    back.hasExitTime = true;
    controller.transitions = {next, back};
    return controller;
}

/// A printed ticket: "Idle" while hidden, "Print" played once per ticket.
AnimatorController PrintController(float printSeconds) {
    AnimatorController controller;
    // There are no transitions here, so the controller never leaves "Idle" by itself: the print
    // state has to be started by name. Taking that name from UICash::kPrintState keeps both sides
    // in agreement.
    controller.states = {{"Idle", kIdleStateSeconds, true},
                         {UICash::kPrintState, printSeconds, false}};
    controller.defaultState = "Idle";
    return controller;
}

// Places an element relative to the centre of its parent, not a corner. In the 1000 unit wide
// panel the left edge is at x = -500, so a position of -400 lies 100 units inside it.
GameObject* Element(const char* name, Transform& parent, const glm::vec2& position,
                    const glm::vec2& size) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Set(glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    return object;
}

Text* Label(const char* name, Transform& parent, const glm::vec2& position, const glm::vec2& size,
            std::string text = {}) {
    auto* label = Element(name, parent, position, size)->AddComponent<Text>();
    label->fontSize = kLabelFontSize;
    label->alignment = TextAnchor::MiddleCenter;
    // A label is decoration and must not catch pointer events meant for what lies beneath it.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

// A template, so that any callable can be passed as the press action; it is moved into the
// listener and lives as long as the button keeps it.
template <class Press>
Button* MakeButton(const char* name, Transform& parent, const glm::vec2& position,
                   const glm::vec2& size, const std::string& caption, Press press) {
    GameObject* object = Element(name, parent, position, size);
    object->AddComponent<Image>()->sprite = "button";
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener(std::move(press));
    auto* label = GameObject::Create("Label", object->transform())->AddComponent<Text>();
    label->fontSize = kLabelFontSize;
    label->alignment = TextAnchor::MiddleCenter;
    // The caption lies over the button's image. As a raycast target it would be hit in place of
    // that image.
    label->raycastTarget = false;
    label->SetText(caption);
    return button;
}

// Must run before BuildTickets and BuildPrinter, which take the caption, picture and size from the
// ticket rather than from the content. Both kinds share one picture size.
void SetUpTicket(UICash::Ticket& ticket, const CashDeskContent::TicketKind& kind, bool isNormal,
                 const CashDeskContent& desk) {
    ticket.name = kind.name;
    ticket.price = kind.price;
    ticket.isNormal = isNormal;
    ticket.startTicket = {kind.picture, desk.ticketPictureSize};
}

// Keeps the order of the list, so passenger money that rises in the content also rises in the
// result. Every picture gets the same size.
std::vector<UICash::Money> MoneyOf(const std::vector<CashDeskContent::Denomination>& list,
                                   const glm::vec2& size) {
    std::vector<UICash::Money> money;
    for (const CashDeskContent::Denomination& denomination : list)
        money.push_back({denomination.value, {denomination.picture, size}});
    return money;
}

// Used both to name a button and to find it again, so the two cannot drift apart. Denominations
// need distinct formatted amounts, or their buttons would share a name.
std::string ChangeButtonName(float value) {
    return "Change_" + UICash::FormatAmount(value);
}

void BuildTickets(UICash& cash, Transform& panel) {
    // The listeners capture this handle by value instead of the reference, and a press does
    // nothing when the handle is null.
    ObjectPtr<UICash> desk = &cash;
    MakeButton("NormalTicketButton", panel, {-400.0f, 120.0f}, kTicketButtonSize,
               cash.normalTicketObj.name, [desk] {
                   if (desk) desk->SellTicket(true);
               });
    MakeButton("HalfTicketButton", panel, {-400.0f, 30.0f}, kTicketButtonSize,
               cash.halfPricedTicketObj.name, [desk] {
                   if (desk) desk->SellTicket(false);
               });
    // The containers carry no picture of their own; UICash gets only their rectangles, as the
    // place for laid-out tickets.
    cash.normalTicketObj.startTicketContainer =
        Element("NormalTickets", panel, {-150.0f, 120.0f}, kContainerSize)
            ->GetComponent<RectTransform>();
    cash.halfPricedTicketObj.startTicketContainer =
        Element("HalfTickets", panel, {-150.0f, 30.0f}, kContainerSize)
            ->GetComponent<RectTransform>();
    cash.soldNormalTicketCounter = Label("NormalCounter", panel, {50.0f, 120.0f}, {60.0f, 30.0f});
    cash.soldHalfPricedTicketCounter = Label("HalfCounter", panel, {50.0f, 30.0f}, {60.0f, 30.0f});
    cash.soldTicketPrice = Label("SoldPrice", panel, {150.0f, 75.0f}, {120.0f, 30.0f});
}

void BuildMoney(UICash& cash, Transform& panel, const CashDeskContent& content) {
    ObjectPtr<UICash> desk = &cash;
    cash.moneyArea = Element("MoneyArea", panel, {300.0f, 100.0f}, kMoneyAreaSize)
                         ->GetComponent<RectTransform>();
    cash.passangerMoney = Label("PassengerMoney", panel, {300.0f, 250.0f}, {200.0f, 30.0f});
    cash.changeMoneyArea = Element("ChangeArea", panel, {300.0f, -150.0f}, kChangeAreaSize)
                               ->GetComponent<RectTransform>();
    cash.changeMoney = Label("ChangeMoney", panel, {300.0f, -40.0f}, {200.0f, 30.0f});
    // This name is part of the path that ChangeButton searches, so renaming the row or moving it
    // out of the panel breaks that lookup.
    GameObject* row = GameObject::Create("ChangeButtons", panel);
    glm::vec2 at = kChangeRowStart;
    for (const CashDeskContent::Denomination& denomination : content.changeMoney) {
        // Copied so that the listener keeps the number itself. The content may be gone by the time
        // of a press: the registered prefab holds it only while building.
        const float value = denomination.value;
        const std::string name = ChangeButtonName(value);
        MakeButton(name.c_str(), row->transform(), at, kChangeButtonSize,
                   UICash::FormatAmount(value), [desk, value] {
                       if (desk) desk->AddChange(value);
                   });
        // The row runs to the right and never wraps. Centres start at -450 and advance by 110, so
        // the ninth button is at 430, while a tenth would be at 540, beyond the panel's right edge
        // at 500.
        at.x += kChangeButtonStep;
    }
}

void BuildPrinter(UICash& cash, Transform& panel, float printSeconds) {
    ObjectPtr<UICash> desk = &cash;
    cash.printButton =
        MakeButton("PrintButton", panel, {-100.0f, -150.0f}, kActionButtonSize, "Print", [desk] {
            if (desk) desk->TicketPrint();
        });
    cash.clearButton =
        MakeButton("ClearButton", panel, {-300.0f, -150.0f}, kActionButtonSize, "Clear", [desk] {
            if (desk) desk->ClearTickets();
        });
    GameObject* printer = Element("Printer", panel, {-200.0f, -40.0f}, {200.0f, 80.0f});
    // The printer area reports to the same UICash, so its pointer is set here, while awakening is
    // still held back.
    printer->AddComponent<UITicketArea>()->cash = &cash;
    // Both printed tickets sit at the same spot in the printer and start hidden; each is stored in
    // its own ticket kind, so that a print can show the matching one.
    for (UICash::Ticket* kind : cash.tickets) {
        GameObject* end = Element(kind->isNormal ? "NormalPrinted" : "HalfPrinted",
                                  printer->transform(), {0.0f, 0.0f}, kind->startTicket.size);
        end->AddComponent<Image>()->sprite = kind->startTicket.sprite;
        end->AddComponent<Animator>()->SetController(PrintController(printSeconds));
        end->SetActive(false);
        kind->endTicket = end;
    }
    GameObject* arrow = Element("Arrow", panel, {150.0f, 180.0f}, {60.0f, 60.0f});
    arrow->AddComponent<Image>()->sprite = "arrow";
    auto* arrowAnimation = arrow->AddComponent<Animator>();
    arrowAnimation->SetController(ArrowController());
    cash.arrowAnimator = arrowAnimation;
}

}  // namespace

void CashDeskPrefab::Register() {
    // The requested path and any earlier result are ignored: each instantiation reads the desk
    // content again, so an edited desk shows up in the next one built.
    Resources::RegisterPrefab(kPrefabPath, [](std::string_view, Transform* parent) -> GameObject* {
        std::string error;
        std::optional<CashDeskContent> desk =
            CashDeskContent::Load(CashDeskContent::kDefaultPath, error);
        if (!desk) {
            Debug::LogError("the cash desk cannot be built: " + error);
            return nullptr;
        }
        return Build(*desk, parent);
    });
}

GameObject* CashDeskPrefab::Build(const CashDeskContent& content, Transform* parent) {
    // Has to be created before the first object and live until the return. Without it UICash could
    // awaken as soon as it is added, with its labels, areas and buttons still unset.
    AwakeDeferral deferral;
    GameObject* root =
        parent ? GameObject::Create("CashDesk", *parent) : GameObject::Create("CashDesk");
    root->AddComponent<RectTransform>()->Stretch();
    auto* cash = root->AddComponent<UICash>();
    SetUpTicket(cash->normalTicketObj, content.normalTicket, true, content);
    SetUpTicket(cash->halfPricedTicketObj, content.halfTicket, false, content);
    // Mind the names: `money` takes the change denominations, while `passangerChangeMoney` takes
    // what passengers pay with. Swapping them would mix up the two lists.
    cash->money = MoneyOf(content.changeMoney, content.moneyPictureSize);
    cash->passangerChangeMoney = MoneyOf(content.passengerMoney, content.moneyPictureSize);
    cash->mMaxTicketCount = content.maxTicketCount;
    // The same value sets the length of the print animation in BuildPrinter; change both together,
    // or the desk's timing and the picture no longer match.
    cash->printSeconds = content.printSeconds;
    cash->ticketPrintSound = GameSounds::Clip(content.printSound);
    cash->ticketMoveSound = GameSounds::Clip(content.ticketSound);
    cash->moneyMoveSound = GameSounds::Clip(content.moneySound);
    // The audio source sits on the root, not on the panel, so hiding the panel does not deactivate
    // it.
    cash->mEffectSource = root->AddComponent<AudioSource>();

    GameObject* panel = Element("Content", root->transform(), {0.0f, 0.0f}, kPanelSize);
    panel->AddComponent<Image>()->sprite = "cash_desk";
    cash->content = panel;
    cash->ticketName = Label("Order", panel->transform(), {0.0f, 260.0f}, {900.0f, 40.0f});
    cash->ticketPrice = Label("OrderPrice", panel->transform(), {0.0f, 220.0f}, {300.0f, 30.0f});
    BuildTickets(*cash, panel->transform());
    BuildMoney(*cash, panel->transform(), content);
    BuildPrinter(*cash, panel->transform(), content.printSeconds);
    // Only the panel is hidden. The root with UICash stays active, so the desk can open its own
    // content later.
    panel->SetActive(false);
    return root;
}

// Looks the button up by its formatted amount, along a path starting at the desk's root object. A
// value that has no change button gives null.
GameObject* CashDeskPrefab::ChangeButton(GameObject& desk, float value) {
    Transform* found = desk.transform().Find("Content/ChangeButtons/" + ChangeButtonName(value));
    return found ? found->gameObject() : nullptr;
}
