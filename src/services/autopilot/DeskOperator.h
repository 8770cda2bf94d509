#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ObjectPtr.h"

class GameObject;
class PlayerControls;
class UICash;

/// Sells the tickets at the cash desk as the driver does, from what the
/// desk's screen shows: it reads the order ("Sell 2 normal and 1 half
/// priced tickets"), taps the ticket buttons, waits for the passenger's
/// money, counts the change out of the tray with as few notes and coins as
/// will make it exactly, checks the counted amount on the screen and
/// presses print. Should the screen show a wrong amount it clears the desk
/// and starts over (which the line counts as a ticket error).
class DeskOperator {
public:
    enum class Step { LayOut, AwaitMoney, CountChange, CheckChange, Print, AwaitPrinted, Done };

    /// A sale is started over at most this often.
    static constexpr int kMostClearsPerSale = 1;

    explicit DeskOperator(UICash& desk);

    /// A sale is open on the desk's screen.
    bool SaleOpen() const;
    /// Starts serving the open sale.
    void Begin(float nowSeconds);
    /// One frame of the sale; true once the tickets are printed.
    bool Serve(PlayerControls& controls, float nowSeconds);
    Step step() const { return step_; }
    /// Game time the current step began at, seconds.
    float StepStarted() const { return stepSince_; }
    /// What the sale waits for, for reports of a stuck run.
    std::string Describe() const;
    /// Sales finished, and desks cleared to start over.
    int Sales() const { return sales_; }
    int Clears() const { return clears_; }

    /// The ticket counts of an order text; nothing when it is not one.
    static std::optional<std::pair<int, int>> ParseOrder(const std::string& text);
    /// The notes and coins of `denominations` (any order) that make
    /// `amount` exactly with the fewest pieces, largest first; nothing when
    /// it cannot be made. Amounts are compared in tenths.
    static std::optional<std::vector<float>> CountOut(float amount,
                                                      const std::vector<float>& denominations);

private:
    GameObject* Part(const char* path) const;
    std::vector<float> TrayValues() const;
    void LayOut(PlayerControls& controls);
    void CountChange(PlayerControls& controls);
    void CheckChange(PlayerControls& controls);

    ObjectPtr<UICash> desk_;
    Step step_ = Step::Done;
    float stepSince_ = 0.0f;
    float changeDue_ = 0.0f;
    int sales_ = 0;
    int clears_ = 0;
    int clearsThisSale_ = 0;
};
