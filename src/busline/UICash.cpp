/*
 * Runs one ticket sale at a time as a chain of steps. The end of boarding opens the desk with a
 * random order; laying out or taking back tickets moves two counters, and when both equal the
 * order the passenger's money is worked out and flown in. Printing goes ahead only if the counted
 * change matches, and each finished ticket starts the next until the desk closes. The flag
 * printing_ locks selling, change, take-back and clearing during that last phase. Cancel is the
 * shared reset: it empties the desk but leaves the ordered counts in place.
 */
#include "busline/UICash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/LinesManager.h"
#include "busline/UICashRemoveTicket.h"
#include "busline/UITicketArea.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Waits.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/Vehicle.h"

namespace {

/// Nobody boards at the stop being served when it is the line's last.
bool CurrentStopIsLast() {
    const BusStop* stop = GameController::CurrentBusStop();
    return stop && stop->isLast;
}

constexpr const char* kPrintRoutine = "PrintAnimation";
constexpr const char* kNextAnimationTrigger = "NextAnimation";
constexpr const char* kChangeHint = "Change";
/// A payment never takes more notes than this (bad prices cannot hang it).
constexpr std::size_t kMostNotesHanded = 1000;

int RoundedTenths(float amount) {
    return static_cast<int>(std::nearbyint(amount * 10.0f));
}

void Show(const ObjectPtr<Text>& text, bool visible) {
    if (Text* label = text.Get()) label->gameObject()->SetActive(visible);
}

GameObject* MakePicture(const char* name, Transform& parent, const UICash::Picture& picture,
                        const glm::vec2& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalScale(glm::vec3(1.0f));
    auto* rect = object->AddComponent<RectTransform>();
    rect->Set(glm::vec2(0.5f), glm::vec2(0.5f), position, picture.size);
    Image* image = object->AddComponent<Image>();
    image->sprite = picture.sprite;
    // Round coins and long notes share one size: each keeps its shape.
    image->preserveAspect = true;
    return object;
}

}  // namespace

// --- amounts ------------------------------------------------------------------------------

float UICash::SoldSum() const {
    return normalTicketObj.price * static_cast<float>(mSoldNormalTicketCount) +
           halfPricedTicketObj.price * static_cast<float>(mSoldHalfPricedTicketCount);
}

bool UICash::OrderComplete() const {
    return mSoldNormalTicketCount == mNormalTicketsOrdered &&
           mSoldHalfPricedTicketCount == mHalfPricesTicketsOrdered;
}

std::string UICash::FormatAmount(float amount) {
    // Rounding comes before the choice of format, so 9.96 becomes 10 and is written "10", not
    // "10.0".
    const float rounded = static_cast<float>(RoundedTenths(amount)) / 10.0f;
    if (rounded == 0.0f) return "0";
    char text[48];
    std::snprintf(text, sizeof text, rounded == std::trunc(rounded) ? "%.0f" : "%.1f",
                  static_cast<double>(rounded));
    return text;
}

std::vector<float> UICash::PaymentFor(float sum, const std::vector<float>& denominations) {
    std::vector<float> handed;
    // The largest denomination must be above zero, or toPay would never shrink. The negated test
    // also turns away NaN.
    if (denominations.empty() || !(denominations.back() > 0.0f) || !std::isfinite(sum))
        return handed;
    float toPay = sum;
    while (handed.size() < kMostNotesHanded) {
        // Strictly above, so an exact match is passed over for the next value up. With 5, 10 and
        // 20 and a sum of 25, nothing is above 25, so a 20 is handed over and 5 remains; the first
        // value above 5 is 10, making 30 in all.
        auto above = std::find_if(denominations.begin(), denominations.end(),
                                  [toPay](float value) { return value > toPay; });
        if (above != denominations.end()) {
            handed.push_back(*above);
            break;
        }
        handed.push_back(denominations.back());
        toPay -= denominations.back();
    }
    return handed;
}

// --- opening a sale ---------------------------------------------------------------------

void UICash::OnEnable() {
    connections_.Connect(GameEvents::OnPassengersEnterEnd, this,
                         &UICash::HandleOnPassengersEnterEnd);
    // A desk disabled halfway through a print must not come back with printing_ still set, which
    // would block each new sale.
    Cancel();
}

void UICash::OnDisable() {
    connections_.DisconnectAll();
}

void UICash::Start() {
    if (!mEffectSource) mEffectSource = GetComponent<AudioSource>();
    if (AudioSource* source = mEffectSource.Get()) source->volume = kEffectVolume;
}

void UICash::HandleOnPassengersEnterEnd(BusLine*) {
    // A sale in print has to finish first; opening another here would draw a new order under the
    // tickets being printed.
    if (printing_ || CurrentStopIsLast()) return;
    OpenSale();
}

void UICash::OpenSale() {
    // What an earlier stop left on the desk belongs to no sale any more.
    if (mSoldNormalTicketCount + mSoldHalfPricedTicketCount > 0 || mPassengerMoney > 0.0f) Cancel();
    if (!tickets.empty())
        _currentTicket =
            tickets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tickets.size())))];
    // Prices come before the order, because DrawOrder multiplies by them for the total it shows.
    TakePricesFromLine();
    for (const Ticket* kind : {&normalTicketObj, &halfPricedTicketObj})
        if (Text* label = kind->priceText.Get()) label->SetText(FormatAmount(kind->price));
    DrawOrder();
    if (GameObject* panel = content.Get()) panel->SetActive(true);
}

void UICash::TakePricesFromLine() {
    BusLine* line = GameController::CurrentLine();
    if (!line) return;
    const float price = static_cast<float>(line->ticketPrice);
    normalTicketObj.price = price;
    halfPricedTicketObj.price = price * 0.5f;
}

void UICash::DrawOrder() {
    // The integer Range leaves out its upper bound, as the index into tickets in OpenSale also
    // needs. With a maximum of 4, normal is 1 to 4. One normal ticket puts mostHalf at 2, so half
    // is 0 to 2; four put it at -1, which skips the draw and leaves half at 0.
    const int normal = Random::Range(1, mMaxTicketCount + 1);
    const int mostHalf = mMaxTicketCount - normal - 1;
    const int half = mostHalf >= 0 ? Random::Range(0, mostHalf + 1) : 0;
    mNormalTicketsOrdered = normal;
    mHalfPricesTicketsOrdered = half;
    if (Text* name = ticketName.Get()) {
        name->SetText(half == 0 ? "Sell " + std::to_string(normal) + " normal tickets"
                                : "Sell " + std::to_string(normal) + " normal and " +
                                      std::to_string(half) + " half priced tickets ");
    }
    SetAmount(ticketPrice, normalTicketObj.price * static_cast<float>(normal) +
                               halfPricedTicketObj.price * static_cast<float>(half));
}

// --- laying out and taking back tickets -----------------------------------------------------

void UICash::SellTicket(bool isNormalTicket) {
    // A complete order takes no more tickets, since the payment has been worked out for it. Until
    // both counts match, one kind may go past its ordered number.
    if (printing_ || OrderComplete()) return;
    Ticket& kind = isNormalTicket ? normalTicketObj : halfPricedTicketObj;
    (isNormalTicket ? mSoldNormalTicketCount : mSoldHalfPricedTicketCount) += 1;
    LayOut(kind);
    ShowSoldTickets();
    if (OrderComplete()) ShowPassengerMoney();
    PlayEffect(ticketMoveSound);
}

void UICash::LayOut(Ticket& ticket) {
    RectTransform* container = ticket.startTicketContainer.Get();
    if (!container) return;
    int laidOut = 0;
    Transform& parent = container->transform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        // Only live copies count for the fan: the container has other children, and a ticket taken
        // back can still be listed while its removal is queued. With two copies left the next
        // lands at 36 units.
        const GameObject* child = parent.GetChild(i)->gameObject();
        if (!child->IsDestroyQueued() && child->GetComponent<UICashRemoveTicket>()) ++laidOut;
    }
    const glm::vec2 position(kTicketFanOffset * static_cast<float>(laidOut), 0.0f);
    GameObject* copy = MakePicture("Ticket", parent, ticket.startTicket, position);
    copy->AddComponent<Button>()->interactable = true;
    auto* remove = copy->AddComponent<UICashRemoveTicket>();
    remove->uiCash = this;
    remove->ticket = &ticket;
}

void UICash::RemoveTicket(const Ticket& ticket, GameObject& copy) {
    if (printing_ || OrderComplete()) return;
    // The kind is told by address, so the caller must pass one of the desk's own ticket members; a
    // copy of the normal one would be counted as half price.
    int& count = &ticket == &normalTicketObj ? mSoldNormalTicketCount : mSoldHalfPricedTicketCount;
    if (count > 0) count -= 1;
    ShowSoldTickets();
    GameObject::Destroy(&copy);
    // Taking a ticket back can complete the order too. With 2 normal and 1 half price ordered, 3
    // and 1 laid out is one too many, and removing a normal one makes it match.
    if (OrderComplete()) ShowPassengerMoney();
}

void UICash::ShowSoldTickets() {
    SetAmount(soldTicketPrice, SoldSum());
    if (Text* counter = soldNormalTicketCounter.Get())
        counter->SetText("X" + std::to_string(mSoldNormalTicketCount));
    if (Text* counter = soldHalfPricedTicketCounter.Get())
        counter->SetText("X" + std::to_string(mSoldHalfPricedTicketCount));
    Show(soldNormalTicketCounter, true);
    Show(soldHalfPricedTicketCounter, true);
}

// --- money ------------------------------------------------------------------------------

void UICash::ShowPassengerMoney() {
    if (Animator* arrow = arrowAnimator.Get()) arrow->SetTrigger(kNextAnimationTrigger);
    // Both callers leave early once the order is complete, so the payment is made once per
    // completed order.
    AddPassangerMoney(SoldSum());
    SetAmount(passangerMoney, mPassengerMoney);
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowTutorial(kChangeHint);
}

void UICash::AddPassangerMoney(float sum) {
    std::vector<float> values;
    for (const Money& denomination : passangerChangeMoney)
        values.push_back(denomination.value);
    mPassengerMoney = 0.0f;
    for (float value : PaymentFor(sum, values)) {
        mPassengerMoney += value;
        // The value was copied from this same list, so the exact comparison finds its entry and no
        // end check is needed. The total grows even without a moneyArea, so the change check does
        // not depend on the pictures.
        auto note = std::find_if(passangerChangeMoney.begin(), passangerChangeMoney.end(),
                                 [value](const Money& m) { return m.value == value; });
        if (RectTransform* area = moneyArea.Get()) MoveMoney(*area, note->picture);
    }
}

void UICash::MoveMoney(RectTransform& area, const Picture& picture) {
    // Half the free space on each axis, which keeps the whole picture inside the area: 300 wide
    // with a 100 wide note gives offsets from -100 to 100. A picture larger than its area gets
    // zero and is centred.
    const glm::vec2 room = glm::max(area.sizeDelta - picture.size, glm::vec2(0.0f)) * 0.5f;
    const glm::vec2 start(Random::Range(-room.x, room.x), kMoneyStartY);
    const float endX = Random::Range(-room.x, room.x);
    // The max keeps the range from turning over in a low area: with room.y at 20 the top would be
    // -30, below the bottom at -20, so both ends become -20.
    const float endY = Random::Range(-room.y, std::max(-room.y, room.y - kMoneyTopMargin));
    const glm::vec2 end(endX, endY);
    GameObject* note = MakePicture("Money", area.transform(), picture, start);
    // The desk can be emptied while a note is in flight, so the tween holds an ObjectPtr and skips
    // a rect that is gone. Without a tween system the note is put straight at its end position.
    ObjectPtr<RectTransform> rect = note->GetComponent<RectTransform>();
    if (TweenSystem::Find()) {
        Tweens::Value<glm::vec2>(note, start, end, kMoneyFlightSeconds, [rect](glm::vec2 at) {
            if (rect) rect->anchoredPosition = at;
        }).SetEase(Ease::OutCirc);
    } else {
        rect->anchoredPosition = end;
    }
    PlayEffect(moneyMoveSound);
}

void UICash::AddChange(float changeMoneyFloat) {
    // Once printing has started the change is settled.
    if (printing_) return;
    const Money* found = nullptr;
    for (const Money& denomination : money) {
        // The value must equal a denomination exactly, and among duplicates the last one wins. An
        // unknown value adds no change.
        if (denomination.value == changeMoneyFloat) found = &denomination;
    }
    if (found) {
        _changeMoney += found->value;
        if (RectTransform* area = changeMoneyArea.Get()) MoveMoney(*area, found->picture);
    }
    SetAmount(changeMoney, _changeMoney);
}

// --- printing ---------------------------------------------------------------------------

bool UICash::SaleIsRight() const {
    // Before the first order all counts are zero and would match each other, so an empty order is
    // ruled out here.
    const bool ordered = mNormalTicketsOrdered + mHalfPricesTicketsOrdered > 0;
    return ordered && OrderComplete() &&
           RoundedTenths(mPassengerMoney - SoldSum()) == RoundedTenths(_changeMoney);
}

void UICash::TicketPrint() {
    if (printing_ || !SaleIsRight()) return;
    // Set before the first ticket starts, because TicketPrinted ignores calls made while this is
    // false.
    printing_ = true;
    SetButtonsInteractable(false);
    PrintNext();
}

void UICash::PrintNext() {
    // Counted when a ticket starts, not when it ends. With 2 normal and 1 half price ordered,
    // numbers 1 and 2 are normal and number 3 is half price.
    mTicketsPrinted += 1;
    const bool normal = mTicketsPrinted <= mNormalTicketsOrdered;
    Ticket& kind = normal ? normalTicketObj : halfPricedTicketObj;
    // The speed is the number of tickets of this kind, so a kind takes about one printSeconds in
    // all: 3 normal tickets run at speed 3, a third of the length each. The floor of 1 keeps the
    // division below from zero.
    const float speed =
        static_cast<float>(std::max(1, normal ? mNormalTicketsOrdered : mHalfPricesTicketsOrdered));
    if (GameObject* end = kind.endTicket.Get()) {
        end->SetActive(true);
        if (Animator* animation = end->GetComponent<Animator>()) {
            animation->speed = speed;
            animation->Play(kPrintState);
        }
    }
    PlayEffect(ticketPrintSound);
    // Only one wait may run under this name, or an older one could end the new ticket early.
    StopRoutine(kPrintRoutine);
    StartRoutine(kPrintRoutine, PrintAnimation(kind.endTicket, printSeconds / speed));
}

// Waits for the end of the printed-ticket animation (one play-through of its
// print state), or for its authored length when it has no animation.
Routine UICash::PrintAnimation(ObjectPtr<GameObject> endTicket, float seconds) {
    const Animator* animation = endTicket ? endTicket->GetComponent<Animator>() : nullptr;
    if (animation && animation->IsInState(kPrintState)) {
        ObjectPtr<const Animator> watched = animation;
        // The wait also ends when the Animator is gone or has left the print state, so a lost
        // animation cannot hold up the sale.
        co_await WaitUntil([watched] {
            return !watched || !watched->IsInState(kPrintState) ||
                   watched->NormalizedTime() >= 1.0f;
        });
    } else {
        co_await WaitForSeconds(seconds);
    }
    GameObject* end = endTicket.Get();
    UITicketArea* area = end ? end->GetComponentInParent<UITicketArea>() : nullptr;
    // The end is reported through the ticket area only if that area belongs to this desk;
    // otherwise the desk is told directly, so the chain goes on without an area.
    if (area && area->cash.Get() == this) {
        area->TicketPrintedEvent();
    } else {
        TicketPrinted();
    }
}

void UICash::TicketPrinted() {
    // Drops an animation end that arrives after the desk was reset.
    if (!printing_) return;
    StopRoutine(kPrintRoutine);
    if (mTicketsPrinted < mNormalTicketsOrdered + mHalfPricesTicketsOrdered) {
        // Both kinds are hidden before the next print, so the change from normal to half price
        // leaves no finished ticket on show.
        for (Ticket* kind : tickets) {
            if (GameObject* end = kind->endTicket.Get()) end->SetActive(false);
        }
        PrintNext();
        return;
    }
    if (GameObject* panel = content.Get()) panel->SetActive(false);
    // The stop flag is cleared before SellComplete, so code run by that call already finds it
    // false.
    if (Vehicle* bus = GameController::CurrentVehicle()) bus->_onBusStop = false;
    if (HudEvents* hud = HudEvents::GetInstance()) hud->SellComplete();
    _currentTicket = nullptr;
    // Also puts mTicketsPrinted back to zero; without that the next sale would number its tickets
    // on from this one.
    Cancel();
}

// --- emptying the desk ------------------------------------------------------------------

void UICash::ClearTickets() {
    if (printing_) return;
    if (LinesManager* lines = LinesManager::GetInstance()) ++lines->ticketErrors;
    Cancel();
}

void UICash::Clear() {
    Cancel();
    _currentTicket = nullptr;
}

void UICash::Cancel() {
    // The wait is stopped first, so it cannot report a ticket for a desk that has been emptied.
    StopRoutine(kPrintRoutine);
    printing_ = false;
    _changeMoney = 0.0f;
    mPassengerMoney = 0.0f;
    SetAmount(soldTicketPrice, 0.0f);
    SetAmount(passangerMoney, 0.0f);
    SetAmount(changeMoney, 0.0f);
    SetButtonsInteractable(true);
    for (Ticket* kind : tickets) {
        DestroyChildren(kind->startTicketContainer.Get(), true);
        if (GameObject* end = kind->endTicket.Get()) end->SetActive(false);
    }
    DestroyChildren(moneyArea.Get(), false);
    DestroyChildren(changeMoneyArea.Get(), false);
    mSoldNormalTicketCount = 0;
    mSoldHalfPricedTicketCount = 0;
    Show(soldNormalTicketCounter, false);
    Show(soldHalfPricedTicketCounter, false);
    mTicketsPrinted = 0;
    PlayEffect(ticketMoveSound);
}

// The ticket containers hold authored children too; only the laid-out
// copies go.
void UICash::DestroyChildren(RectTransform* area, bool onlyLaidOutTickets) {
    if (!area) return;
    Transform& parent = area->transform();
    // Walking forward by index relies on Destroy leaving the child list unchanged during the loop;
    // if children left at once, every second one would be skipped.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        GameObject* child = parent.GetChild(i)->gameObject();
        if (onlyLaidOutTickets && !child->GetComponent<UICashRemoveTicket>()) continue;
        GameObject::Destroy(child);
    }
}

void UICash::SetButtonsInteractable(bool interactable) {
    if (Button* print = printButton.Get()) print->interactable = interactable;
    if (Button* clear = clearButton.Get()) clear->interactable = interactable;
}

void UICash::SetAmount(const ObjectPtr<Text>& text, float amount) {
    if (Text* label = text.Get()) label->SetText(FormatAmount(amount));
}

void UICash::PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = mEffectSource.Get(); source && clip) source->PlayOneShot(clip);
}
