#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Text;

/// The leaderboard screen: the best drivers of a board on the services
/// server (rank, name, value), this installation's row lit, and where it
/// stands. Two boards: "experience" (the profile's experience) and
/// "bus_overall" (the accumulated score). Offline, or with the server out
/// of reach, it says so and shows the player's own figures from this
/// computer. It opens on `GCSystem.OnShowLeaderboard` and
/// `SocialManager.OnShowLeaderBoards` too.
class LeaderboardScreen : public Component {
public:
    struct Row {
        ObjectPtr<Image> frame;
        ObjectPtr<Text> rank;
        ObjectPtr<Text> name;
        ObjectPtr<Text> value;
    };
    static constexpr const char* kOfflineText =
        "OFFLINE: the leaderboard needs the services server";
    static constexpr const char* kUnreachableText =
        "SERVER UNREACHABLE: the leaderboard could not be read";

    std::vector<Row> rows;
    ObjectPtr<Text> titleText;
    ObjectPtr<Text> statusText;
    /// The board shown (a `ServicesProtocol` board name).
    std::string board;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    /// Shows `boardName` and reads it from the server.
    void ShowBoard(const std::string& boardName);
    void Refresh();
    void Close();

private:
    void ShowLocal(const std::string& status);
    void SetRow(std::size_t index, const std::string& rank, const std::string& name,
                const std::string& value, bool own);

    int refreshes = 0;
    EventConnections connections;
};
