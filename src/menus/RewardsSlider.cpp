/*
 * Turns the stored date and day count into today's streak, grants its bonus, then lights the
 * cells. `UpdateStreak` has to run before `MarkDays`, which reads the count back from the settings
 * store. The stored date is what limits the grant to one per day.
 */
#include "menus/RewardsSlider.h"

#include <algorithm>

#include "menus/DailyReward.h"
#include "persistence/LocalClock.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kLastDayKey = "reward_last_day";
constexpr const char* kCounterKey = "reward_days_counter";
constexpr const char* kBonusKey = "reward_bonus";
constexpr float kPercent = 100.0f;

}  // namespace

void RewardsSlider::Awake() {
    Debug::Log("DailyRewardStart");
}

void RewardsSlider::Start() {
    Debug::Log("DailyRewardStart");
    UpdateStreak();
    MarkDays();
}

// A last day of yesterday extends the streak: a stored 3 becomes 4, and 5 stays 5, so the fifth
// bonus repeats daily. A missing date or one that is neither today nor yesterday restarts at 1.
bool RewardsSlider::UpdateStreak() {
    const std::string today = LocalClock::Today();
    int streak = 1;
    if (OrvPlayerPrefs::HasKey(kLastDayKey)) {
        const std::string lastDay = OrvPlayerPrefs::GetString(kLastDayKey);
        if (lastDay == today) return false;
        if (lastDay == LocalClock::Yesterday()) {
            // A stored count outside 1..5 (an old or damaged store) still
            // gives a streak the strip can show.
            streak = std::clamp(OrvPlayerPrefs::GetInt(kCounterKey) + 1, 1, kMaxStreakDays);
        }
    }
    OrvPlayerPrefs::SetInt(kCounterKey, streak);
    Grant(streak);
    OrvPlayerPrefs::SetString(kLastDayKey, today);
    return true;
}

void RewardsSlider::Grant(int streakDays) {
    // `rewards` counts from 0, so day 3 reads entry 2. A day without an entry grants 0 percent,
    // which stores the neutral factor 1.0; 30 percent stores 1.3.
    const auto index = static_cast<std::size_t>(streakDays - 1);
    int percent = 0;
    if (index < rewards.size()) {
        percent = rewards[index];
    } else {
        Debug::LogWarning("RewardsSlider: no bonus set for day " + std::to_string(streakDays) +
                          " of the streak");
    }
    if (Text* label = bonus.Get()) label->SetText(std::to_string(percent) + "%");
    OrvPlayerPrefs::SetFloat(kBonusKey, static_cast<float>(percent) / kPercent + 1.0f);
}

void RewardsSlider::MarkDays() {
    const int streak = OrvPlayerPrefs::GetInt(kCounterKey);
    for (std::size_t i = 0; i < days.size(); ++i) {
        DailyReward* cell = days[i].Get();
        // An unset cell is skipped but still takes up its day, so the cells after it keep their
        // place.
        if (!cell) continue;
        if (static_cast<int>(i) < streak) {
            cell->SetActive();
        } else {
            cell->SetInactive();
        }
    }
}
