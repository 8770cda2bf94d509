#pragma once
#include <functional>
#include <string>
#include <vector>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Text;
class UITask;

/// The result screen of a finished line.
///
/// How it works. On `OnBusLineFinish` the coins page (`missions`) opens and
/// counts up its rows one after the other, each over 1 s: the schedule
/// (early + late seconds, 5 coins a second), the fines (collisions and red
/// lights), the tickets (100 coins a passenger), the passengers'
/// satisfaction and the total, which is paid into the wallet at once. Its
/// next button (`Tasks`) opens the tasks page: each of the line's four
/// tasks met for the first time by this profile pays 250 experience, every
/// finished line 150 more; the total is added to the profile when its
/// count-up ends (`ExpAnimationCompleted`), with "NEW LINE UNLOCKED!" when
/// the profile reaches a new level. The close button (`Close`) hides both
/// pages; experience still counting is awarded then.
class MissionPanel : public Component {
public:
    /// Coins per second of net early arrival.
    static constexpr float kCoinsPerEarlySecond = 5.0f;
    /// Coins per passenger carried.
    static constexpr int kCoinsPerPassenger = 100;
    /// Experience of a task met for the first time, and of every finished line.
    static constexpr int kTaskExp = 250;
    static constexpr int kLineBonusExp = 150;
    /// Seconds of each count-up, and when the first row starts.
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kFirstRowSeconds = 0.5f;
    static constexpr const char* kUnlockText = "NEW LINE UNLOCKED!";

    /// The coins page and the tasks page.
    ObjectPtr<GameObject> missions;
    ObjectPtr<GameObject> tasks;
    /// The coins rows: label, coins, coin icon.
    ObjectPtr<Text> delayText;
    ObjectPtr<Text> delayCoinsText;
    ObjectPtr<GameObject> delayCoinIcon;
    ObjectPtr<Text> finesText;
    ObjectPtr<Text> finesCoinsText;
    ObjectPtr<GameObject> finesCoinIcon;
    ObjectPtr<Text> ticketsText;
    ObjectPtr<Text> ticketsCoinsText;
    ObjectPtr<GameObject> ticketsCoinIcon;
    ObjectPtr<Text> satisfactionText;
    ObjectPtr<Text> satisfactionCoinsText;
    ObjectPtr<GameObject> satisfactionCoinIcon;
    ObjectPtr<Text> totalText;
    ObjectPtr<GameObject> totalCoinIcon;
    /// The task rows, one per task type.
    std::vector<ObjectPtr<UITask>> uiTasks;
    ObjectPtr<Text> taskBonusExp;
    ObjectPtr<Text> taskTotalExp;
    /// The note shown when the profile reaches a new level.
    ObjectPtr<GameObject> unlock;
    ObjectPtr<Text> unlockText;
    /// Experience gathered on the tasks page.
    int exp = 0;
    /// The coins page's next button and the tasks page's close button.
    ObjectPtr<Button> tasksButton;
    ObjectPtr<Button> closeButton;

    void OnEnable() override;
    void OnDisable() override;

    /// Opens the coins page for `busLine` and pays its coins.
    void HandleOnBusLineFinish(BusLine* busLine);
    /// The next button: the tasks page.
    void Tasks();
    /// The close button.
    void Close();
    /// End of the experience count-up: adds `exp` to the profile.
    void ExpAnimationCompleted();

    /// The coins a run pays: satisfaction + passengers × 100 + (early +
    /// late) × 5 truncated towards zero − fines − red-light fines.
    static int TotalCoins(int satisfaction, int passengers, float early, float late, int fines,
                          int lights);

private:
    void HideCoinRows();
    void CountCoins(float delaySeconds, Text* coinText, float coins,
                    std::vector<GameObject*> shown);
    void EvaluateTask(UITask* row, bool met, float& delaySeconds);
    void CountExp(float delaySeconds, Text* text, int value, std::function<void()> onStart,
                  bool completes);
    UITask* RowFor(int type) const;

    ObjectPtr<BusLine> finishedLine_;
    bool tasksPending_ = false;
    bool expPending_ = false;
    EventConnections connections_;
    ButtonBinding<MissionPanel> tasksBinding_;
    ButtonBinding<MissionPanel> closeBinding_;
};
