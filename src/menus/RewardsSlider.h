#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class DailyReward;
class Text;

/// The daily login reward strip. Before its first frame it updates the
/// streak of consecutive days on which the game was started (local dates
/// from LocalClock, stored in "reward_last_day" as "yyyy-MM-dd" and
/// "reward_days_counter", 1..5), grants the day's bonus once per day and
/// lights the cells of the streak.
///
/// Granting day n of the streak shows `rewards[n - 1]` percent in `bonus`
/// ("30%") and stores the bonus factor 1 + percent / 100 in "reward_bonus".
class RewardsSlider : public Component {
public:
    /// Longest streak counted.
    static constexpr int kMaxStreakDays = 5;

    /// One cell per streak day (scene data).
    std::vector<ObjectPtr<DailyReward>> days;
    /// Bonus percent per streak day (scene data; at least 5 entries).
    std::vector<int> rewards;
    /// Shows the granted percent.
    ObjectPtr<Text> bonus;

    void Awake() override;
    void Start() override;

    /// Runs the streak for today: returns whether a bonus was granted.
    bool UpdateStreak();
    /// Lights the cells of the stored streak.
    void MarkDays();

private:
    void Grant(int streakDays);
};
