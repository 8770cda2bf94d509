#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Animator;
class AudioClip;
class AudioSource;
class BusLine;
class Button;
class RectTransform;
class Text;

/// The cash desk: when boarding at a stop is over, the driver sells the
/// tickets the passengers order and counts out their change.
///
/// How it works. At the end of boarding (`OnPassengersEnterEnd`, except at
/// the line's last stop) a random order of normal and half-price tickets is
/// shown. Each tap of a ticket button lays out one ticket (`SellTicket`); a
/// laid-out ticket can be tapped to take it back while the order is still
/// incomplete. When the laid-out tickets match the order, the passenger
/// hands over notes and coins worth more than the price, always the first
/// denomination above what is still to pay, and the "Change" hint may show.
/// The driver taps change denominations (`AddChange`) and presses print
/// (`TicketPrint`): with the right tickets and change (compared at one
/// decimal) the tickets print one at a time, normal ones first, each for
/// the length of its print animation; after the last one the desk closes
/// and `HudEvents.OnSellComplete` lets the bus drive on. Clearing the desk
/// (`ClearTickets`) starts over with the same order and counts a ticket
/// error for the line.
///
/// Ticket prices come from the line being driven (its ticket price, half of
/// it for the half-price kind); the authored prices serve only without one.
/// Amounts are shown rounded to one decimal, halves to even.
///
/// Built by `CashDeskPrefab` with its buttons bound; tests press them.
class UICash : public Component {
public:
    /// Volume of the desk's sound effects.
    static constexpr float kEffectVolume = 0.1f;
    /// Seconds money takes to fly into its area, and the height it starts at.
    static constexpr float kMoneyFlightSeconds = 0.75f;
    static constexpr float kMoneyStartY = 195.0f;
    /// Money lands this far below the top of its area, canvas units.
    static constexpr float kMoneyTopMargin = 50.0f;
    /// Laid-out tickets fan out by this much each, canvas units.
    static constexpr float kTicketFanOffset = 18.0f;
    /// The print animation's length at speed 1 unless the content says.
    static constexpr float kDefaultPrintSeconds = 1.0f;
    /// The state of a printed-ticket animation; a ticket is out when it has
    /// played through once.
    static constexpr const char* kPrintState = "Print";

    /// A picture made from data: a sprite drawn at a size (canvas units).
    struct Picture {
        std::string sprite;
        glm::vec2 size{100.0f, 50.0f};
    };

    /// A ticket kind.
    struct Ticket {
        std::string name;
        /// Price of one ticket, coins.
        float price = 1.0f;
        /// Normal; else half-price.
        bool isNormal = true;
        /// What a laid-out ticket looks like.
        Picture startTicket;
        /// Where laid-out tickets go.
        ObjectPtr<RectTransform> startTicketContainer;
        /// The printed-ticket animation object: shown while a ticket of this
        /// kind prints, its Animator playing `kPrintState`.
        ObjectPtr<GameObject> endTicket;
        /// The price on the kind's button, kept to the line's fare.
        ObjectPtr<Text> priceText;
    };

    /// A note or coin.
    struct Money {
        float value = 1.0f;
        Picture picture;
    };

    /// The desk panel, shown while a sale is open.
    ObjectPtr<GameObject> content;
    /// Where the passenger's money and the driver's change land.
    ObjectPtr<RectTransform> moneyArea;
    ObjectPtr<RectTransform> changeMoneyArea;
    /// The hint arrow's animation (trigger "NextAnimation").
    ObjectPtr<Animator> arrowAnimator;
    /// The order in words and its total price.
    ObjectPtr<Text> ticketName;
    ObjectPtr<Text> ticketPrice;
    /// Tickets laid out so far.
    int mSoldNormalTicketCount = 0;
    int mSoldHalfPricedTicketCount = 0;
    /// Price of the laid-out tickets; "X" + count of each kind.
    ObjectPtr<Text> soldTicketPrice;
    ObjectPtr<Text> soldNormalTicketCounter;
    ObjectPtr<Text> soldHalfPricedTicketCounter;
    /// The money handed over and the change counted out.
    ObjectPtr<Text> passangerMoney;
    ObjectPtr<Text> changeMoney;
    Ticket normalTicketObj{"Normal", 1.0f, true, {}, {}, {}, {}};
    Ticket halfPricedTicketObj{"Half price", 0.5f, false, {}, {}, {}, {}};
    /// Every ticket kind (the two above).
    std::vector<Ticket*> tickets{&normalTicketObj, &halfPricedTicketObj};
    /// Denominations the driver can give as change.
    std::vector<Money> money;
    /// Denominations passengers pay with, smallest first.
    std::vector<Money> passangerChangeMoney;
    /// Sound clips of printing, laying out a ticket and flying money.
    std::shared_ptr<const AudioClip> ticketPrintSound;
    std::shared_ptr<const AudioClip> ticketMoveSound;
    std::shared_ptr<const AudioClip> moneyMoveSound;
    /// The desk's own sound source, taken before the first frame.
    ObjectPtr<AudioSource> mEffectSource;
    ObjectPtr<Button> printButton;
    ObjectPtr<Button> clearButton;
    /// The ticket kind chosen for the order.
    Ticket* _currentTicket = nullptr;
    /// Change counted out.
    float _changeMoney = 0.0f;
    /// Upper bound of an order.
    int mMaxTicketCount = 4;
    /// The order.
    int mNormalTicketsOrdered = 0;
    int mHalfPricesTicketsOrdered = 0;
    /// Money handed over.
    float mPassengerMoney = 0.0f;
    /// Tickets printed so far.
    int mTicketsPrinted = 0;
    /// Length of the printed-ticket animation at speed 1, seconds: how long
    /// a print takes when its object has no animation.
    float printSeconds = kDefaultPrintSeconds;

    UICash() = default;
    UICash(const UICash&) = delete;
    UICash& operator=(const UICash&) = delete;

    /// Price of the laid-out tickets.
    float SoldSum() const;
    /// The order is complete: both sold counts equal the ordered ones.
    bool OrderComplete() const;
    /// A sale is printing (the print and clear buttons are disabled).
    bool IsPrinting() const { return printing_; }
    /// round(x × 10) ÷ 10 with halves to even, written without a trailing
    /// ".0" ("7.5", "10", "0").
    static std::string FormatAmount(float amount);
    /// What a passenger hands over for `sum` from `denominations` (smallest
    /// first): the first denomination above what is still to pay, or else
    /// the largest, repeated. Empty when there are no denominations.
    static std::vector<float> PaymentFor(float sum, const std::vector<float>& denominations);

    // --- buttons ------------------------------------------------------------------
    /// Lays out one ticket of a kind (a ticket button).
    void SellTicket(bool isNormalTicket);
    /// Counts out one denomination of change (one button per denomination).
    void AddChange(float changeMoneyFloat);
    /// Prints the tickets when tickets and change are right (print button).
    void TicketPrint();
    /// Starts the sale over with the same order; a ticket error (clear button).
    void ClearTickets();
    /// Takes a laid-out ticket back (bound to each laid-out ticket).
    void RemoveTicket(const Ticket& ticket, GameObject& copy);
    /// The end of a printed-ticket animation (through `UITicketArea`).
    void TicketPrinted();
    /// Empties the desk and forgets the chosen ticket kind.
    void Clear();

    /// Opens a sale; handler of `GameEvents.OnPassengersEnterEnd`.
    void HandleOnPassengersEnterEnd(BusLine* busLine);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OpenSale();
    void DrawOrder();
    void TakePricesFromLine();
    void ShowSoldTickets();
    void ShowPassengerMoney();
    void AddPassangerMoney(float sum);
    void MoveMoney(RectTransform& area, const Picture& picture);
    void LayOut(Ticket& ticket);
    bool SaleIsRight() const;
    void PrintNext();
    void SetButtonsInteractable(bool interactable);
    void Cancel();
    void DestroyChildren(RectTransform* area, bool onlyLaidOutTickets);
    void SetAmount(const ObjectPtr<Text>& text, float amount);
    void PlayEffect(const std::shared_ptr<const AudioClip>& clip);
    Routine PrintAnimation(ObjectPtr<GameObject> endTicket, float seconds);

    bool printing_ = false;
    EventConnections connections_;
};
