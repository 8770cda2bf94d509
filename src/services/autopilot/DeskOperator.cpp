/*
 * Works a ticket sale at the desk as a chain of steps, at most one per call of Serve, by reading
 * labels and clicking buttons. Begin starts the chain, which runs through laying out, money,
 * change and check to the closing of the sale; a failed check leads back to laying out. Laying out
 * and counting change leave step_ as it is while a label they need cannot be read, so the next
 * call tries again. Money is compared in whole tenths, because floats such as 0.1 are not exact.
 */
#include "services/autopilot/DeskOperator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "busline/UICash.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "services/autopilot/PlayerControls.h"

namespace {

constexpr const char* kChangePrefix = "Change_";

/// An amount as the desk shows it, in tenths; nothing when it is no amount.
std::optional<long> Tenths(const std::string& text) {
    // "2.5" gives 25. strtod must consume the whole text, so "2.5x" is refused, and so are "inf"
    // and "nan", which strtod itself accepts.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return std::lround(value * 10.0);
}

std::optional<long> Shown(const ObjectPtr<Text>& text) {
    const Text* label = text.Get();
    return label ? Tenths(label->text()) : std::nullopt;
}

}  // namespace

DeskOperator::DeskOperator(UICash& desk) : desk_(&desk) {}

bool DeskOperator::SaleOpen() const {
    const UICash* desk = desk_.Get();
    const GameObject* content = desk ? desk->content.Get() : nullptr;
    return content && content->ActiveInHierarchy();
}

// Has to run before each sale: step_ rests at Done between sales, where Serve returns true without
// touching the desk. Only the count for this sale is reset; clears_ runs on.
void DeskOperator::Begin(float nowSeconds) {
    step_ = Step::LayOut;
    clearsThisSale_ = 0;
    stepSince_ = nowSeconds;
}

GameObject* DeskOperator::Part(const char* path) const {
    UICash* desk = desk_.Get();
    Transform* found = desk ? desk->transform().Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

std::optional<std::pair<int, int>> DeskOperator::ParseOrder(const std::string& text) {
    int normal = 0, half = 0;
    char tail[32] = {};
    // sscanf returns how many values it read, so 2 means both counts were there. "Sell 3 normal
    // tickets" stops at "and" with 1 and falls to the second pattern, where tail takes the "s";
    // its width of 31 leaves room for the terminator.
    if (std::sscanf(text.c_str(), "Sell %d normal and %d half priced tickets", &normal, &half) == 2)
        return std::pair{normal, half};
    if (std::sscanf(text.c_str(), "Sell %d normal ticket%31s", &normal, tail) == 2)
        return std::pair{normal, 0};
    return std::nullopt;
}

std::optional<std::vector<float>> DeskOperator::CountOut(float amount,
                                                         const std::vector<float>& denominations) {
    // Fills a table over the amounts instead of taking the largest piece each time, which can need
    // more: for 6.0 from 4, 3 and 1, largest first gives 4+1+1, while fewest[60] is 2 through
    // fewest[30], giving 3+3. An amount of zero gives an empty list, not nothing.
    const long target = std::lround(static_cast<double>(amount) * 10.0);
    if (target < 0) return std::nullopt;
    std::vector<long> pieces;
    for (float value : denominations) {
        const long tenths = std::lround(static_cast<double>(value) * 10.0);
        // A negative piece would make a - piece run past the end of the table.
        if (tenths > 0) pieces.push_back(tenths);
    }
    // Fewest pieces for every amount up to the target; ties keep the
    // larger piece, so the count reads largest first.
    std::sort(pieces.rbegin(), pieces.rend());
    constexpr int kNone = std::numeric_limits<int>::max();
    std::vector<int> fewest(static_cast<std::size_t>(target) + 1, kNone);
    std::vector<long> last(static_cast<std::size_t>(target) + 1, 0);
    fewest[0] = 0;
    for (long a = 1; a <= target; ++a) {
        for (long piece : pieces) {
            // Skipping amounts that cannot be made also keeps kNone + 1 from overflowing.
            if (piece > a || fewest[static_cast<std::size_t>(a - piece)] == kNone) continue;
            const int count = fewest[static_cast<std::size_t>(a - piece)] + 1;
            if (count < fewest[static_cast<std::size_t>(a)]) {
                fewest[static_cast<std::size_t>(a)] = count;
                last[static_cast<std::size_t>(a)] = piece;
            }
        }
    }
    if (fewest[static_cast<std::size_t>(target)] == kNone) return std::nullopt;
    std::vector<float> out;
    // last holds the piece that completed the best count of an amount, so taking it off leads
    // through amounts that can be made, down to zero.
    for (long a = target; a > 0; a -= last[static_cast<std::size_t>(a)])
        out.push_back(static_cast<float>(last[static_cast<std::size_t>(a)]) / 10.0f);
    std::sort(out.rbegin(), out.rend());
    return out;
}

// The denominations come from the button names: "Change_0.5" gives 0.5, and children named
// otherwise are passed over.
std::vector<float> DeskOperator::TrayValues() const {
    std::vector<float> values;
    const GameObject* tray = Part("Content/ChangeButtons");
    if (!tray) return values;
    for (int i = 0; i < tray->transform().ChildCount(); ++i) {
        const std::string& name = tray->transform().GetChild(i)->gameObject()->name;
        if (name.rfind(kChangePrefix, 0) != 0) continue;
        if (const std::optional<long> tenths =
                Tenths(name.substr(std::string(kChangePrefix).size())))
            values.push_back(static_cast<float>(*tenths) / 10.0f);
    }
    return values;
}

void DeskOperator::LayOut(PlayerControls& controls) {
    const UICash* desk = desk_.Get();
    const std::optional<std::pair<int, int>> order =
        desk && desk->ticketName ? ParseOrder(desk->ticketName->text()) : std::nullopt;
    GameObject* normal = Part("Content/NormalTicketButton");
    GameObject* half = Part("Content/HalfTicketButton");
    // The checks come before the first click, so a retry does not lay out tickets twice.
    if (!order || !normal || !half) return;
    for (int i = 0; i < order->first; ++i)
        controls.Click(*normal);
    for (int i = 0; i < order->second; ++i)
        controls.Click(*half);
    step_ = Step::AwaitMoney;
}

void DeskOperator::CountChange(PlayerControls& controls) {
    const UICash* desk = desk_.Get();
    const std::optional<long> money = desk ? Shown(desk->passangerMoney) : std::nullopt;
    const std::optional<long> price = desk ? Shown(desk->ticketPrice) : std::nullopt;
    if (!money || !price || *money <= 0) return;
    // 20.0 paid for 13.5 gives (200 - 135) / 10 = 6.5. When the money is below the price this is
    // negative, CountOut returns nothing and the step stays.
    changeDue_ = static_cast<float>(*money - *price) / 10.0f;
    const std::optional<std::vector<float>> pieces = CountOut(changeDue_, TrayValues());
    if (!pieces) return;
    for (float value : *pieces) {
        const std::string name =
            std::string("Content/ChangeButtons/") + kChangePrefix + UICash::FormatAmount(value);
        if (GameObject* button = Part(name.c_str())) controls.Click(*button);
    }
    step_ = Step::CheckChange;
}

void DeskOperator::CheckChange(PlayerControls& controls) {
    const UICash* desk = desk_.Get();
    const std::optional<long> counted = desk ? Shown(desk->changeMoney) : std::nullopt;
    if (counted && *counted == std::lround(static_cast<double>(changeDue_) * 10.0)) {
        if (GameObject* print = Part("Content/PrintButton")) controls.Click(*print);
        step_ = Step::AwaitPrinted;
        return;
    }
    // The screen disagrees with what was counted: start over, once; a sale
    // that goes wrong again waits for someone to look into it.
    if (clearsThisSale_ >= kMostClearsPerSale) return;
    if (GameObject* clear = Part("Content/ClearButton")) controls.Click(*clear);
    ++clears_;
    ++clearsThisSale_;
    step_ = Step::LayOut;
}

bool DeskOperator::Serve(PlayerControls& controls, float nowSeconds) {
    // Clicks asked for by the last step have to finish first, or the labels would be read too
    // early.
    if (!controls.Idle()) return false;
    const Step before = step_;
    switch (step_) {
        case Step::LayOut:
            LayOut(controls);
            break;
        case Step::AwaitMoney: {
            // The screen shows the money once the order is laid out.
            const UICash* desk = desk_.Get();
            const std::optional<long> money = desk ? Shown(desk->passangerMoney) : std::nullopt;
            if (money && *money > 0) step_ = Step::CountChange;
            break;
        }
        case Step::CountChange:
            CountChange(controls);
            break;
        case Step::CheckChange:
            CheckChange(controls);
            break;
        case Step::Print:
        case Step::AwaitPrinted:
            if (!SaleOpen()) {
                ++sales_;
                step_ = Step::Done;
            }
            break;
        case Step::Done:
            return true;
    }
    // Retries of the same step keep the old time, so StepStarted shows how long it has been stuck.
    if (step_ != before) stepSince_ = nowSeconds;
    return step_ == Step::Done;
}

std::string DeskOperator::Describe() const {
    switch (step_) {
        case Step::LayOut:
            return "laying out the ordered tickets";
        case Step::AwaitMoney:
            return "waiting for the passenger's money";
        case Step::CountChange:
            return "counting out the change";
        case Step::CheckChange:
            return "checking the change counted";
        case Step::Print:
        case Step::AwaitPrinted:
            return "waiting for the tickets to print";
        case Step::Done:
            return "done";
    }
    return "";
}
