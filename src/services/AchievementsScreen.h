#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class ZedudarAchievement;
class Text;

/// The achievements screen: every achievement of content/achievements/
/// with its name, what it asks and a tick when unlocked, and how many are.
///
/// Unlocked means unlocked on this computer (the settings store) or, when
/// online, on the server for this installation. Opening it online also sends
/// the server any unlock it does not have yet (made while offline), so
/// nothing is lost. Offline the status line says the list is this
/// computer's. It opens on `GCSystem.OnShowAchievements` too.
class AchievementsScreen : public Component {
public:
    struct Row {
        ObjectPtr<Text> name;
        ObjectPtr<Text> description;
        ObjectPtr<Image> tick;
    };
    static constexpr const char* kOfflineText = "OFFLINE: the achievements of this computer";
    static constexpr const char* kUnreachableText =
        "SERVER UNREACHABLE: the achievements of this computer";

    std::vector<Row> rows;
    ObjectPtr<Text> statusText;
    ObjectPtr<Text> countText;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    /// Shows the local list now and asks the server for its own.
    void Refresh();
    void Close();
    /// The achievements as the rows list them: by kind, then threshold.
    static std::vector<const ZedudarAchievement*> InShownOrder();
    /// The ids the server said are unlocked (last answer).
    const std::set<std::string>& ServerIds() const { return serverIds; }

private:
    void Show();
    void SendMissing();

    std::set<std::string> serverIds;
    bool serverRead = false;
    int refreshes = 0;
    EventConnections connections;
};
