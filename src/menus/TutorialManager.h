#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "menus/TutorialData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class UITutorialPopup;

/// The tutorial: hints shown once, at the moments the game names — the
/// first stop ("FirstStop", then kneeling and the doors), the first change
/// to give at the desk ("Change"), the first line started ("FirstLine") —
/// or by `TutorialTrigger`s in the scenes; the game asks for one with
/// `HudEvents.OnShowTutorialAction`. A hint counts as seen once it
/// starts: its id is stored (int 1) in the settings store, and
/// `ResetTutorialStates` (the options' "show the hints again") forgets them.
///
/// The first manager made is the one of the run and survives scene loads;
/// its hints are those of content/tutorial unless `dataList` was set.
class TutorialManager : public Component {
public:
    static constexpr const char* kFolder = "tutorial";
    static constexpr const char* kFirstLineHint = "FirstLine";

    std::vector<TutorialData> dataList;

    static TutorialManager* Instance() { return _instance.Get(); }
    static void ShowTutorialPopup(std::string_view tutorialId);
    static void ResetTutorialStates();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleOnBusLineSelected(BusLine* line);
    /// A hint the game asks for (`HudEvents.OnShowTutorialAction`).
    void HandleOnShowTutorial(const std::string& tutorialId);
    static inline ObjectPtr<TutorialManager> _instance;
    ObjectPtr<UITutorialPopup> mTutorialPopup;
    EventConnections connections_;
};
