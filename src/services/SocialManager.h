#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"

/// The game-services front end (on the scene object "SocialManager", kept
/// across scene loads): signs the installation in on the services server,
/// reports the current profile's experience to the "experience" board at
/// each save, and loads the friends and their scores.
///
/// Signed in means registered with a reachable server (`OnlineClient`);
/// offline every call does nothing, or answers its callback with false.
class SocialManager : public Component {
public:
    class SocialUser {
    public:
        /// The installation's public id on the server.
        std::string id;
        std::string name;
        bool scoreLoaded = false;
    };
    class SocialScore {
    public:
        SocialUser user;
        int rank = 0;
        std::int64_t value = 0;
    };

    std::vector<SocialUser> friendsList;
    std::vector<SocialScore> scoreList;
    /// Not read.
    std::string levelName = "black";

    /// Raised to open the leaderboard screen.
    static inline Event<> OnShowLeaderBoards;

    static SocialManager* GetInstance();

    void OnEnable() override;
    void OnDisable() override;

    /// Signs in (registers on first use); the result is not used.
    void Init();
    /// Reports the current profile's experience.
    void ReportScore();
    /// Reports `value` to the experience board when signed in.
    void ReportScore(std::int64_t value);
    /// Whether signed in; logs "IsAuthenticated: True" or "False".
    bool IsAuthenticated();
    void ShowLeaderBoards();
    /// Loads the friends; fills `friendsList` only when it is empty.
    void LoadFriends();
    /// Loads the friends' scores of the overall board into `scoreList`, then
    /// calls back (true when the server answered).
    void GetScoresForFriends(std::function<void(bool)> callback);

private:
    static inline NamedInstance<SocialManager> _instance{"SocialManager"};
    EventConnections connections;
};
