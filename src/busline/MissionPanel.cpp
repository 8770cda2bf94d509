/*
 * Settles a finished line in two steps, coins first and experience second. The finish handler
 * reads the line's tallies, pays the coins and starts the staggered count-ups of the coins page.
 * Tasks then scores the line's tasks into `exp` and starts a second run of count-ups, whose last
 * one calls ExpAnimationCompleted to pay the profile. The tweens all belong to this object, so one
 * Kill ends a page's run before the next begins, and two pending flags keep each step to once per
 * finish.
 */
#include "busline/MissionPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "busline/BusLine.h"
#include "busline/LineTasks.h"
#include "busline/LinesManager.h"
#include "busline/OrvTools.h"
#include "busline/UITask.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/services/MachineServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "vehicle/Vehicle.h"

namespace {

/// Passengers placed at the line's stops so far.
int LineMaxPassangers() {
    const GameController* game = GameController::GetInstance();
    return game ? game->lineMaxPassangers : 0;
}

// Equal to the length of a count-up, so a row starts as the one before it ends.
constexpr float kRowStepSeconds = 1.0f;

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowText(const ObjectPtr<Text>& text, bool shown) {
    if (Text* t = text.Get()) t->gameObject()->SetActive(shown);
}

void SetText(const ObjectPtr<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

/// A count-up value as shown: whole coins or points, towards zero.
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(value));
}

/// The line's tallies as the result reads them (zeros without a manager).
struct Tallies {
    int fares = 0;
    int lights = 0;
    float early = 0.0f;
    float late = 0.0f;
    int ticketErrors = 0;
};

Tallies ReadTallies() {
    const LinesManager* lines = LinesManager::GetInstance();
    if (!lines) return {};
    // Filled by position: the order must match the fields of Tallies.
    return {lines->fares, lines->lights, lines->early, lines->late, lines->ticketErrors};
}

int CarriedPassengers() {
    const Vehicle* bus = GameController::CurrentVehicle();
    return bus ? bus->totalPassangers : 0;
}

}  // namespace

// Late time is added, so it costs coins only as a negative number. Satisfaction 80, 12 passengers,
// early 30, late -10.5, fines 50 and lights 100 give 80 + 1200 + 97 - 50 - 100 = 1227; the
// schedule's 97.5 loses its fraction.
int MissionPanel::TotalCoins(int satisfaction, int passengers, float early, float late, int fines,
                             int lights) {
    const auto schedule = static_cast<long long>(std::trunc((early + late) * kCoinsPerEarlySecond));
    // Summed in 64 bits so that the clamp below sees the true total before it is narrowed to int.
    const long long total = static_cast<long long>(satisfaction) +
                            static_cast<long long>(passengers) * kCoinsPerPassenger + schedule -
                            fines - lights;
    return static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void MissionPanel::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineFinish, this, &MissionPanel::HandleOnBusLineFinish);
    tasksBinding_.Bind(tasksButton.Get(), this, &MissionPanel::Tasks);
    closeBinding_.Bind(closeButton.Get(), this, &MissionPanel::Close);
}

void MissionPanel::OnDisable() {
    connections_.DisconnectAll();
    tasksBinding_.Unbind();
    closeBinding_.Unbind();
}

void MissionPanel::HideCoinRows() {
    for (const ObjectPtr<Text>* text :
         {&delayText, &delayCoinsText, &finesText, &finesCoinsText, &ticketsText, &ticketsCoinsText,
          &satisfactionText, &satisfactionCoinsText, &totalText})
        ShowText(*text, false);
    for (const ObjectPtr<GameObject>* icon :
         {&delayCoinIcon, &finesCoinIcon, &ticketsCoinIcon, &satisfactionCoinIcon, &totalCoinIcon})
        Show(icon->Get(), false);
}

void MissionPanel::CountCoins(float delaySeconds, Text* coinText, float coins,
                              std::vector<GameObject*> shown) {
    // Without a coin text no tween is made, so the row's label and icon stay hidden too.
    if (!coinText) return;
    coinText->SetText("0");
    ObjectPtr<Text> label = coinText;
    // The callbacks run later, so they hold handles and check them instead of keeping raw
    // pointers.
    std::vector<ObjectPtr<GameObject>> show(shown.begin(), shown.end());
    show.emplace_back(coinText->gameObject());
    Tweens::Value(gameObject(), 0.0f, coins, kCountSeconds,
                  [label](float value) {
                      if (label) label->SetText(Whole(value));
                  })
        .SetDelay(delaySeconds)
        .OnStart([show] {
            for (const ObjectPtr<GameObject>& object : show)
                Show(object.Get(), true);
        });
}

void MissionPanel::HandleOnBusLineFinish(BusLine* busLine) {
    Time::SetTimeScale(1.0f);
    // Stops count-ups left from an earlier result before the rows are hidden; a delayed start
    // could show them again.
    Tweens::Kill(*gameObject());
    HideCoinRows();
    Show(tasks.Get(), false);
    Show(missions.Get(), true);
    finishedLine_ = busLine;
    tasksPending_ = true;

    const Tallies tally = ReadTallies();
    const int passengers = CarriedPassengers();
    const GameController* game = GameController::GetInstance();
    // Rounded once, so the satisfaction row and the total use the same whole number.
    const int satisfaction = static_cast<int>(std::lround(game ? game->satisfaction : 0.0f));
    const float net = tally.early + tally.late;
    const int total =
        TotalCoins(satisfaction, passengers, tally.early, tally.late, tally.fares, tally.lights);

    auto object = [](const ObjectPtr<Text>& text) { return text ? text->gameObject() : nullptr; };
    SetText(delayText, OrvTools::floatToTime(net));
    // Both tallies are sums of coins. Each is divided by the price of one offence to get a count,
    // and the two counts are added.
    SetText(finesText, std::to_string(tally.lights / LinesManager::kLightFare +
                                      tally.fares / LinesManager::kCollisionFare));
    SetText(ticketsText, std::to_string(passengers));
    // The rows start at 0.5, 1.5, 2.5, 3.5 and 4.5 s, and the total stands still at 5.5 s.
    float delay = kFirstRowSeconds;
    CountCoins(delay, delayCoinsText.Get(), net * kCoinsPerEarlySecond,
               {object(delayText), delayCoinIcon.Get()});
    delay += kRowStepSeconds;
    CountCoins(delay, finesCoinsText.Get(), static_cast<float>(-tally.lights - tally.fares),
               {object(finesText), finesCoinIcon.Get()});
    delay += kRowStepSeconds;
    CountCoins(delay, ticketsCoinsText.Get(), static_cast<float>(passengers * kCoinsPerPassenger),
               {object(ticketsText), ticketsCoinIcon.Get()});
    delay += kRowStepSeconds;
    CountCoins(delay, satisfactionCoinsText.Get(), static_cast<float>(satisfaction),
               {object(satisfactionText), satisfactionCoinIcon.Get()});
    delay += kRowStepSeconds;
    CountCoins(delay, totalText.Get(), static_cast<float>(total), {totalCoinIcon.Get()});

    MachineServices::Tracking().LogEvent("Game", "End", busLine ? busLine->busName : std::string(),
                                         total);
    // Paid now and not at the end of the count-up, so ending the tweens early in Tasks or Close
    // loses no coins.
    OrvPaymentSystem::getInstance().addCoins(total);
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PauseGame();
}

// Gives the first row of that type, or null, which EvaluateTask takes as nothing to score.
UITask* MissionPanel::RowFor(int type) const {
    for (const ObjectPtr<UITask>& row : uiTasks) {
        if (row && static_cast<int>(row->taskType) == type) return row.Get();
    }
    return nullptr;
}

void MissionPanel::CountExp(float delaySeconds, Text* text, int value,
                            std::function<void()> onStart, bool completes) {
    ObjectPtr<Text> label = text;
    if (text) text->SetText("0 exp");
    // Runs even without a text, unlike CountCoins, so the experience is still awarded when the
    // total's label is missing.
    Tween tween = Tweens::Value(gameObject(), 0.0f, static_cast<float>(value), kCountSeconds,
                                [label](float v) {
                                    if (label) label->SetText(Whole(v) + " exp");
                                })
                      .SetDelay(delaySeconds)
                      .OnStart([label, onStart] {
                          if (label) label->gameObject()->SetActive(true);
                          if (onStart) onStart();
                      });
    if (completes) tween.OnComplete([this] { ExpAnimationCompleted(); });
}

// A task done on an earlier run hides its row and pays nothing, and an unmet one shows as not
// done. A newly met one is stored and added to `exp` at once, while its tick waits for the
// count-up to start. Only that last case moves `delaySeconds` on, so unpaid rows leave no gap.
void MissionPanel::EvaluateTask(UITask* row, bool met, float& delaySeconds) {
    if (!row || !finishedLine_) return;
    LineTasks::Task task(finishedLine_->busName, row->taskType);
    if (task.isDone) {
        row->gameObject()->SetActive(false);
        ShowText(row->expText, false);
        row->SetDone();
        return;
    }
    row->gameObject()->SetActive(true);
    ShowText(row->expText, false);
    row->SetNotDone();
    if (!met) return;
    task.Done();
    exp += kTaskExp;
    CountExp(
        delaySeconds, row->expText.Get(), kTaskExp,
        [handle = ObjectPtr<UITask>(row)] {
            if (handle) handle->SetDone();
        },
        false);
    delaySeconds += kRowStepSeconds;
}

void MissionPanel::Tasks() {
    // A second press would reset `exp` and find the tasks already done, losing their pay.
    if (!tasksPending_) return;
    tasksPending_ = false;
    Tweens::Kill(*gameObject());
    Show(missions.Get(), false);
    Show(tasks.Get(), true);
    for (const ObjectPtr<UITask>& row : uiTasks) {
        if (row) row->gameObject()->SetActive(false);
    }
    ShowText(taskBonusExp, false);
    ShowText(taskTotalExp, false);
    exp = 0;
    expPending_ = true;
    float delay = kFirstRowSeconds;

    // Without a manager the tallies are zero, so the crash and ticket tasks count as met and the
    // time task does not.
    const Tallies tally = ReadTallies();
    using Type = LineTasks::TaskType;
    // Needs exact equality; none placed and none carried also counts as met.
    EvaluateTask(RowFor(static_cast<int>(Type::PASSENGERS)),
                 CarriedPassengers() == LineMaxPassangers(), delay);
    // Only collision fares matter here; red lights do not spoil this task.
    EvaluateTask(RowFor(static_cast<int>(Type::CRASH)), tally.fares == 0, delay);
    // A net of exactly zero is not enough.
    EvaluateTask(RowFor(static_cast<int>(Type::TIME)), tally.early + tally.late > 0.0f, delay);
    EvaluateTask(RowFor(static_cast<int>(Type::TICKET)), tally.ticketErrors == 0, delay);

    // Added before the total's count-up is made, as that takes `exp` as its end value. With two
    // tasks newly met, `exp` is 2 × 250 + 150 = 650, the bonus starts at 2.5 s and the total at
    // 3.5 s.
    exp += kLineBonusExp;
    CountExp(delay, taskBonusExp.Get(), kLineBonusExp, nullptr, false);
    // The only count-up that completes the page, since it is the last to end.
    CountExp(delay + kRowStepSeconds, taskTotalExp.Get(), exp, nullptr, true);
}

void MissionPanel::ExpAnimationCompleted() {
    if (!expPending_) return;
    // Cleared before paying, because both the tween's end and Close come here and the experience
    // must be added once.
    expPending_ = false;
    GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    if (exp <= 0 || !profile) return;
    // Read before the experience changes, to tell whether this run brought a new level.
    const int levelBefore = profile->GetLevel();
    profile->setExperience(profile->experience() + exp);
    const bool newLevel = profile->GetLevel() != levelBefore;
    Show(unlock.Get(), newLevel);
    if (newLevel) SetText(unlockText, kUnlockText);
    // The tasks met are stored already; keep them and the experience together.
    OrvPlayerPrefs::Save();
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ExpChanged();
}

void MissionPanel::Close() {
    Time::SetTimeScale(1.0f);
    // Experience still counting up is the player's: award it now.
    Tweens::Kill(*gameObject(), true);
    // Does nothing if the count-up has already paid, as the pending flag is then down.
    ExpAnimationCompleted();
    for (const ObjectPtr<UITask>& row : uiTasks) {
        if (row) ShowText(row->expText, false);
    }
    Show(missions.Get(), false);
    Show(tasks.Get(), false);
    // Closing from the coins page gives up the tasks page: Tasks does nothing until another line
    // finishes.
    tasksPending_ = false;
    MachineServices::Rating().Offer();
}
