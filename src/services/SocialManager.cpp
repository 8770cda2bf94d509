/*
 * Connects the game to the services server: saves trigger score reports, and friends and their
 * scores are fetched into two lists. Requests go through OnlineClient and their results arrive in
 * callbacks, so the lists are filled only once an answer has come. LoadFriends has to finish
 * before GetScoresForFriends, which matches scores against friendsList and skips those of unknown
 * users.
 */
#include "services/SocialManager.h"

#include <nlohmann/json.hpp>

#include "hubs/HudEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/OnlineClient.h"
#include "persistence/ProfileInPlay.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/ObjectPtr.h"

using nlohmann::json;

SocialManager* SocialManager::GetInstance() {
    return _instance.Get();
}

void SocialManager::OnEnable() {
    // The cast picks the ReportScore without parameters; the name alone is ambiguous between the
    // two overloads.
    connections.Connect(HudEvents::OnSaveDataAction, this,
                        static_cast<void (SocialManager::*)()>(&SocialManager::ReportScore));
}

void SocialManager::OnDisable() {
    connections.DisconnectAll();
}

void SocialManager::Init() {
    // Any call registers the installation; the friends list is the cheapest.
    OnlineClient::getInstance().Get(ServicesProtocol::kFriendsPath, {},
                                    [](const OnlineClient::Result&) {});
}

void SocialManager::ReportScore() {
    // Without a profile in play there is nothing to report and the save passes silently.
    if (const GameProfiles::GameProfile* profile = ProfileInPlay::Profile())
        ReportScore(profile->experience());
}

void SocialManager::ReportScore(std::int64_t value) {
    OnlineClient& client = OnlineClient::getInstance();
    if (!client.IsSignedIn()) return;
    client.Post(ServicesProtocol::kScoresPath,
                {{"board", ServicesProtocol::kExperienceBoard}, {"value", value}},
                [](const OnlineClient::Result& result) {
                    // Being offline is an expected state and stays out of the log; only other
                    // failures are written.
                    if (!result.ok && !result.offline)
                        Debug::Log("ReportScore error " + result.error);
                });
}

bool SocialManager::IsAuthenticated() {
    const bool signedIn = OnlineClient::getInstance().IsSignedIn();
    Debug::Log(std::string("IsAuthenticated: ") + (signedIn ? "True" : "False"));
    return signedIn;
}

void SocialManager::ShowLeaderBoards() {
    if (OnlineClient::getInstance().IsSignedIn()) OnShowLeaderBoards.Invoke();
}

void SocialManager::LoadFriends() {
    // The answer may come after this component is gone, so the callback holds a handle and tests
    // it instead of using a bare pointer.
    ObjectPtr<SocialManager> self(this);
    OnlineClient::getInstance().Get(
        ServicesProtocol::kFriendsPath, {}, [self](const OnlineClient::Result& result) {
            Debug::Log(std::string("FriendsLoadedCallBack: ") + (result.ok ? "True" : "False"));
            SocialManager* manager = self.Get();
            // The list is tested when the answer arrives, not when the request is sent, so two
            // overlapping loads cannot add the friends twice.
            if (!manager || !result.ok || !manager->friendsList.empty()) return;
            if (!result.body.contains("friends") || !result.body["friends"].is_array()) return;
            for (const json& entry : result.body["friends"]) {
                if (!entry.is_object()) continue;
                SocialUser user;
                user.id = entry.value("id", std::string());
                user.name = entry.value("name", std::string());
                manager->friendsList.push_back(std::move(user));
            }
        });
}

void SocialManager::GetScoresForFriends(std::function<void(bool)> callback) {
    ObjectPtr<SocialManager> self(this);
    OnlineClient::getInstance().Get(
        std::string(ServicesProtocol::kScoresPath) + "/" + ServicesProtocol::kOverallBoard,
        {{"scope", "friends"}}, [self, callback](const OnlineClient::Result& result) {
            SocialManager* manager = self.Get();
            // The callback is answered on failure too, so a waiting caller is released; an empty
            // function is allowed.
            if (!manager || !result.ok) {
                if (callback) callback(false);
                return;
            }
            // The key is tested first because operator[] on a const json must not be used with a
            // missing key. A missing or non-array value ends up as an empty loop, and the callback
            // still gets true.
            const json& scores = result.body.contains("scores") ? result.body["scores"] : json();
            for (const json& entry : scores.is_array() ? scores : json::array()) {
                const std::string id = entry.is_object() ? entry.value("id", std::string()) : "";
                SocialUser* match = nullptr;
                int matches = 0;
                // Friends whose score is loaded are passed over, so a second request does not add
                // them to scoreList again.
                for (SocialUser& user : manager->friendsList)
                    if (user.id == id && !user.scoreLoaded) match = &user, ++matches;
                // Takes a score only when exactly one friend fits: 0 matches means an unknown
                // user, 2 or more an ambiguous id.
                if (matches != 1) continue;
                // Set before the copy below, so that the user inside the SocialScore carries the
                // flag as well.
                match->scoreLoaded = true;
                manager->scoreList.push_back(SocialScore{*match, entry.value("rank", 0),
                                                         entry.value("value", std::int64_t{0})});
            }
            if (callback) callback(true);
        });
}
