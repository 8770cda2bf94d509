#pragma once
#include <string>

#include "busline/LinePanels.h"
#include "platform/runtime/ObjectPtr.h"
#include "services/autopilot/AutopilotReport.h"

class BusLine;
class PlayerControls;

/// Works the HUD's panels with the mouse: picks the line in the lines panel
/// (its row, then the start button) and goes through the result screen of
/// a finished line (the coins page, the tasks page, close), reading what
/// they show.
class PanelOperator {
public:
    /// Game seconds a count-up row is left to settle after it appears.
    static constexpr float kCountSettleSeconds = 1.5f;

    explicit PanelOperator(const LinePanels::Hud& hud) : hud_(hud) {}

    /// One frame of choosing `line` in the lines panel; true once the line
    /// is being driven (the game controller's line).
    bool ChooseLine(BusLine& line, PlayerControls& controls);

    /// The result screen is showing.
    bool ResultsShown() const;
    /// One frame on the result screen: waits for each page's count-up,
    /// reads it into `report`, moves on. True once it is closed.
    bool ReadResults(PlayerControls& controls, float nowSeconds, AutopilotReport& report);

private:
    enum class ResultStep { Coins, Tasks, Closed };

    void ReadCoins(AutopilotReport& report) const;
    void ReadTasks(AutopilotReport& report) const;

    LinePanels::Hud hud_;
    ResultStep resultStep_ = ResultStep::Coins;
    float settledSince_ = -1.0f;
};
