/*
 * Builds the ticket desk as a tree of objects and fills in the references its `UICash` works with.
 * Registering the prefab stores a factory that loads the desk content and hands it to the build.
 * The build first copies ticket kinds, money and sounds into the `UICash`, then lays out the
 * screen, tickets, money and printer, whose builders read those copies back, so that order
 * matters. Button presses go straight to methods of the `UICash`, which every builder shares by
 * reference.
 */
#include "busline/CashDeskPrefab.h"

#include <string>

#include "busline/CashDeskContent.h"
#include "busline/UICash.h"
#include "busline/UITicketArea.h"
#include "menus/art/PanelKit.h"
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

using Kit = PanelKit;

// The desk is a ticket machine, laid out in canvas units from its centre:
// the order's screen across the top, the passenger's money on the left, the
// change counted in the middle, the tickets on the right, the tray of coins
// and notes along the bottom with Print and Clear at its right hand.
constexpr glm::vec2 kPanelSize{1000.0f, 600.0f};
// The three columns are centred at -320, 0 and 320. With trays 300 wide they span -470 to -170,
// -150 to 150 and 170 to 470, which leaves gaps of 20 and a margin of 30 to the panel's edges at
// ±500.
constexpr float kColumnLeft = -320.0f, kColumnRight = 320.0f;
constexpr float kCaptionY = 172.0f;
constexpr glm::vec2 kTraySize{300.0f, 190.0f};
// A tray 190 high centred here runs from -37 to 153, between the caption above (its lower edge is
// at 160) and the amount below (its upper edge is at -42). Changing the height or the centre means
// moving those too.
constexpr float kTrayY = 58.0f;
constexpr glm::vec2 kTicketButtonSize{300.0f, 56.0f};
constexpr glm::vec2 kContainerSize{240.0f, 50.0f};
constexpr glm::vec2 kActionButtonSize{140.0f, 64.0f};
constexpr glm::vec2 kChangeButtonSize{96.0f, 96.0f};
constexpr float kChangeButtonStep = 104.0f;
// Centre of the first change button; the rest follow to the right, 104 apart, so 96 wide buttons
// have gaps of 8. Six fit: the sixth is centred at -430 + 5 * 104 = 90 and ends at 138, inside the
// coin tray's edge at 160. A seventh would end at 242 and cover part of Clear, which begins at
// 175.
constexpr glm::vec2 kChangeRowStart{-430.0f, -205.0f};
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
    controller.defaultState = "Tickets";
    AnimatorTransition next;
    next.from = "Tickets";
    next.to = "Change";
    next.conditions = {{AnimatorCondition::Kind::Trigger, "NextAnimation"}};
    AnimatorTransition back;
    back.from = "Change";
    back.to = "Tickets";
    // This transition has no condition: the exit time alone ends "Change", so the length of that
    // state decides how long the arrow stays there.
    back.hasExitTime = true;
    controller.transitions = {next, back};
    return controller;
}

/// A printed ticket: "Idle" while hidden, "Print" played once per ticket.
AnimatorController PrintController(float printSeconds) {
    AnimatorController controller;
    // No transition leads to the print state, so it has to be played by name. The name comes from
    // `UICash`, which keeps both sides in step.
    controller.states = {{"Idle", kIdleStateSeconds, true},
                         {UICash::kPrintState, printSeconds, false}};
    controller.defaultState = "Idle";
    return controller;
}

/// Panel positions are from the panel's centre; the kit's from a corner.
glm::vec2 At(glm::vec2 fromCentre) {
    // For example (-320, 172) becomes (500 - 320, 300 + 172) = (180, 472). The result is right
    // only for a parent of the panel's size.
    return kPanelSize * 0.5f + fromCentre;
}

// Both anchors are the parent's centre, so `position` is an offset from there and must not go
// through `At`, which would push the object half a panel away. The helpers below that wrap the kit
// convert with `At` themselves and take the same centre offsets.
GameObject* Element(const char* name, Transform& parent, const glm::vec2& position,
                    const glm::vec2& size) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Set(glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    return object;
}

Text* Label(const char* name, Transform& parent, const glm::vec2& position, const glm::vec2& size,
            std::string text = {}, int fontSize = kLabelFontSize) {
    return Kit::Label(parent, name, At(position), size, text, fontSize);
}

Text* Amount(const char* name, Transform& parent, const glm::vec2& position, const glm::vec2& size,
             int fontSize = 28) {
    return Kit::Value(parent, name, At(position), size, fontSize);
}

// `parent` must be the panel, since the position is converted with the panel's size. The listener
// is kept by the button, so `press` must capture by value whatever it needs later.
template <class Press>
Button* MakeButton(const char* name, Transform& parent, const glm::vec2& position,
                   const glm::vec2& size, const std::string& caption, Press press,
                   const std::string& sprite = "button", const std::string& icon = {}) {
    Button* button = Kit::PushButton(parent, name, At(position), size, caption, sprite, icon);
    button->onClick.AddListener(std::move(press));
    return button;
}

// Has to run before the tickets and the printer are built: they read the name, price, picture,
// size and `isNormal` from the ticket, not from the content.
void SetUpTicket(UICash::Ticket& ticket, const CashDeskContent::TicketKind& kind, bool isNormal,
                 const CashDeskContent& desk) {
    ticket.name = kind.name;
    ticket.price = kind.price;
    ticket.isNormal = isNormal;
    ticket.startTicket = {kind.picture, desk.ticketPictureSize};
}

// Keeps the order of the list and gives every piece the same size, whatever its value.
std::vector<UICash::Money> MoneyOf(const std::vector<CashDeskContent::Denomination>& list,
                                   const glm::vec2& size) {
    std::vector<UICash::Money> money;
    for (const CashDeskContent::Denomination& denomination : list)
        money.push_back({denomination.value, {denomination.picture, size}});
    return money;
}

// Used both to name a button and to find it again, so the two agree on how a value is written.
// Values that format to the same text would share a name.
std::string ChangeButtonName(float value) {
    return "Change_" + UICash::FormatAmount(value);
}

void BuildTickets(UICash& cash, Transform& panel) {
    // The listeners hold this pointer by value and test it on each press, so a press does nothing
    // once the desk is gone.
    ObjectPtr<UICash> desk = &cash;
    Kit::Caption(panel, "TicketsCaption", At({kColumnRight, kCaptionY}), {300.0f, 24.0f},
                 "TICKETS");
    // `kind` is taken by reference because the price text is stored back into the desk's own
    // ticket. The press captures only `desk` and `normal`, as the other parameters are gone by the
    // time of a click.
    const auto ticketButton = [&](const char* name, UICash::Ticket& kind, float y, bool normal) {
        Button* button = MakeButton(
            name, panel, {kColumnRight, y}, kTicketButtonSize, kind.name,
            [desk, normal] {
                if (desk) desk->SellTicket(normal);
            },
            "button", kind.startTicket.sprite);
        // Placed in the button's own frame, from its corner, hence no `At`. At 64 wide around 262
        // the price runs from 230 to 294 on a button 300 wide.
        Text* price = Kit::Value(button->transform(), "Price", {262.0f, 28.0f}, {64.0f, 40.0f}, 22);
        price->SetText(UICash::FormatAmount(kind.price));
        kind.priceText = price;
        // The price takes the right end of the button from the label.
        if (Transform* label = button->transform().Find("Label")) {
            auto* rect = label->gameObject()->GetComponent<RectTransform>();
            // Taking 70 off the width and moving the centre left by half of that keeps the label's
            // left edge in place; the right edge gives way by the full 70, the part from 230 to
            // 300 where the price stands.
            rect->sizeDelta.x -= 70.0f;
            rect->anchoredPosition.x -= 35.0f;
        }
    };
    ticketButton("NormalTicketButton", cash.normalTicketObj, 128.0f, true);
    ticketButton("HalfTicketButton", cash.halfPricedTicketObj, 64.0f, false);
    Kit::Frame(panel, "TicketsBed", At({kColumnRight, -26.0f}), {300.0f, 112.0f}, "tray");
    // Shifted 30 left of the column to make room for the counters: the container spans 170 to 410,
    // and the counter, 52 wide around 442, spans 416 to 468. Both stay within the bed, which ends
    // at 470.
    cash.normalTicketObj.startTicketContainer =
        Element("NormalTickets", panel, {kColumnRight - 30.0f, 2.0f}, kContainerSize)
            ->GetComponent<RectTransform>();
    cash.halfPricedTicketObj.startTicketContainer =
        Element("HalfTickets", panel, {kColumnRight - 30.0f, -52.0f}, kContainerSize)
            ->GetComponent<RectTransform>();
    cash.soldNormalTicketCounter =
        Amount("NormalCounter", panel, {kColumnRight + 122.0f, 2.0f}, {52.0f, 30.0f}, 20);
    cash.soldHalfPricedTicketCounter =
        Amount("HalfCounter", panel, {kColumnRight + 122.0f, -52.0f}, {52.0f, 30.0f}, 20);
    Kit::Caption(panel, "SoldCaption", At({kColumnRight - 70.0f, -98.0f}), {150.0f, 22.0f},
                 "LAID OUT");
    cash.soldTicketPrice =
        Amount("SoldPrice", panel, {kColumnRight + 70.0f, -98.0f}, {120.0f, 30.0f}, 22);
}

void BuildMoney(UICash& cash, Transform& panel, const CashDeskContent& content) {
    ObjectPtr<UICash> desk = &cash;
    Kit::Caption(panel, "PassengerCaption", At({kColumnLeft, kCaptionY}), {300.0f, 24.0f},
                 "PASSENGER PAYS");
    Kit::Frame(panel, "MoneyTray", At({kColumnLeft, kTrayY}), kTraySize, "tray");
    // The area is an object of its own with the centre and size of the frame, so the desk gets a
    // rectangle for the money that is separate from the picture of the tray.
    cash.moneyArea = Element("MoneyArea", panel, {kColumnLeft, kTrayY}, kTraySize)
                         ->GetComponent<RectTransform>();
    cash.passangerMoney = Amount("PassengerMoney", panel, {kColumnLeft, -62.0f}, {300.0f, 40.0f});
    Kit::Caption(panel, "ChangeCaption", At({0.0f, kCaptionY}), {300.0f, 24.0f}, "YOUR CHANGE");
    Kit::Frame(panel, "ChangeTray", At({0.0f, kTrayY}), kTraySize, "tray");
    cash.changeMoneyArea =
        Element("ChangeArea", panel, {0.0f, kTrayY}, kTraySize)->GetComponent<RectTransform>();
    cash.changeMoney = Amount("ChangeMoney", panel, {0.0f, -62.0f}, {300.0f, 40.0f});
    // The tray of coins and notes to count the change from.
    Kit::Frame(panel, "CoinTray", At({-170.0f, kChangeRowStart.y}), {660.0f, 120.0f}, "tray");
    // This name is part of the path that `ChangeButton` searches, so renaming the row breaks the
    // look-up.
    GameObject* row = GameObject::Create("ChangeButtons", panel);
    glm::vec2 at = kChangeRowStart;
    for (const CashDeskContent::Denomination& denomination : content.changeMoney) {
        // Copied for the listener: `denomination` refers into the content, which need not outlive
        // the build.
        const float value = denomination.value;
        const std::string name = ChangeButtonName(value);
        GameObject* piece = Element(name.c_str(), row->transform(), at, kChangeButtonSize);
        Image* picture = piece->AddComponent<Image>();
        picture->sprite = denomination.picture;
        picture->preserveAspect = true;
        auto* button = piece->AddComponent<Button>();
        button->targetGraphic = picture;
        button->onClick.AddListener([desk, value] {
            if (desk) desk->AddChange(value);
        });
        at.x += kChangeButtonStep;
    }
}

void BuildPrinter(UICash& cash, Transform& panel, float printSeconds) {
    ObjectPtr<UICash> desk = &cash;
    cash.printButton = MakeButton(
        "PrintButton", panel, {395.0f, -222.0f}, kActionButtonSize, "Print",
        [desk] {
            if (desk) desk->TicketPrint();
        },
        "button_go");
    cash.clearButton = MakeButton(
        "ClearButton", panel, {245.0f, -222.0f}, kActionButtonSize, "Clear",
        [desk] {
            if (desk) desk->ClearTickets();
        },
        "button_stop");
    // The printer's slot, where each printed ticket comes out.
    Kit::Frame(panel, "PrinterSlot", At({kColumnRight, -150.0f}), {300.0f, 58.0f}, "screen");
    GameObject* printer = Element("Printer", panel, {kColumnRight, -150.0f}, {200.0f, 50.0f});
    printer->AddComponent<UITicketArea>()->cash = &cash;
    // Each kind gets its own printed picture at the printer's centre. It starts inactive and is
    // reached later through `endTicket`. `isNormal` picks the object's name, so it must already be
    // set here.
    for (UICash::Ticket* kind : cash.tickets) {
        GameObject* end = Element(kind->isNormal ? "NormalPrinted" : "HalfPrinted",
                                  printer->transform(), {0.0f, 0.0f}, kind->startTicket.size);
        end->AddComponent<Image>()->sprite = kind->startTicket.sprite;
        end->AddComponent<Animator>()->SetController(PrintController(printSeconds));
        end->SetActive(false);
        kind->endTicket = end;
    }
    // Centred at x = 138, the arrow spans 116 to 160, across the edge of the change tray at 150
    // and just short of the ticket buttons at 170. Its height of 96 is midway between the two
    // buttons, at 128 and 64.
    GameObject* arrow = Element("Arrow", panel, {kColumnRight - 182.0f, 96.0f}, {44.0f, 44.0f});
    Image* arrowPicture = arrow->AddComponent<Image>();
    arrowPicture->sprite = "icon_arrow";
    arrowPicture->preserveAspect = true;
    // The arrow lies partly over the change tray, so it must not catch presses meant for what is
    // beneath it.
    arrowPicture->raycastTarget = false;
    auto* arrowAnimation = arrow->AddComponent<Animator>();
    arrowAnimation->SetController(ArrowController());
    cash.arrowAnimator = arrowAnimation;
}

}  // namespace

void CashDeskPrefab::Register() {
    Resources::RegisterPrefab(kPrefabPath, [](std::string_view, Transform* parent) -> GameObject* {
        std::string error;
        // Loaded anew for each instance and dropped when the factory returns, so the build has to
        // copy whatever the desk keeps.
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
    // Lasts until the function returns. `UICash` is added near the top, while its buttons, texts
    // and areas are still unset; without the deferral it could awake before they are assigned.
    AwakeDeferral deferral;
    GameObject* root =
        parent ? GameObject::Create("CashDesk", *parent) : GameObject::Create("CashDesk");
    root->AddComponent<RectTransform>()->Stretch();
    auto* cash = root->AddComponent<UICash>();
    SetUpTicket(cash->normalTicketObj, content.normalTicket, true, content);
    SetUpTicket(cash->halfPricedTicketObj, content.halfTicket, false, content);
    // The field names mislead here: `money` takes what the driver gives change in, and
    // `passangerChangeMoney` takes what passengers pay with.
    cash->money = MoneyOf(content.changeMoney, content.moneyPictureSize);
    cash->passangerChangeMoney = MoneyOf(content.passengerMoney, content.moneyPictureSize);
    cash->mMaxTicketCount = content.maxTicketCount;
    cash->printSeconds = content.printSeconds;
    cash->ticketPrintSound = GameSounds::Clip(content.printSound);
    cash->ticketMoveSound = GameSounds::Clip(content.ticketSound);
    cash->moneyMoveSound = GameSounds::Clip(content.moneySound);
    cash->mEffectSource = root->AddComponent<AudioSource>();

    GameObject* panel = Element("Content", root->transform(), {0.0f, 0.0f}, kPanelSize);
    Image* body = panel->AddComponent<Image>();
    body->sprite = "machine";
    body->type = Image::Type::Sliced;
    cash->content = panel;
    Transform& p = panel->transform();
    Kit::Frame(p, "Screen", At({0.0f, 238.0f}), {950.0f, 92.0f}, "screen");
    Kit::Caption(p, "OrderCaption", At({-345.0f, 268.0f}), {220.0f, 20.0f}, "ORDER");
    cash->ticketName = Label("Order", p, {-110.0f, 232.0f}, {690.0f, 56.0f}, "", 24);
    cash->ticketName->fontStyle = FontStyle::Bold;
    Kit::Caption(p, "PriceCaption", At({360.0f, 268.0f}), {200.0f, 20.0f}, "TO PAY");
    cash->ticketPrice = Amount("OrderPrice", p, {360.0f, 230.0f}, {200.0f, 46.0f}, 34);
    BuildTickets(*cash, panel->transform());
    BuildMoney(*cash, panel->transform(), content);
    BuildPrinter(*cash, panel->transform(), content.printSeconds);
    // Only the panel is hidden. The root stays active, so its `UICash` is still there to show the
    // panel through `content`.
    panel->SetActive(false);
    return root;
}

// `desk` must be the root that `Build` returned, because the path starts at its child "Content". A
// value without a button gives null.
GameObject* CashDeskPrefab::ChangeButton(GameObject& desk, float value) {
    Transform* found = desk.transform().Find("Content/ChangeButtons/" + ChangeButtonName(value));
    return found ? found->gameObject() : nullptr;
}
