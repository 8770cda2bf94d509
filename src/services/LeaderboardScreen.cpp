/*
 * Fills a fixed set of rows with one board's scores, first from local data and then from the
 * server's answer. Enabling the object or choosing a board leads to Refresh, which draws the local
 * figures at once and sends a request. The request's callback later overwrites the rows, or draws
 * the local ones again with a reason. The `refreshes` counter ties each answer to the Refresh that
 * asked for it.
 */
#include "services/LeaderboardScreen.h"

#include <nlohmann/json.hpp>

#include "persistence/GameProfiles.h"
#include "persistence/OnlineClient.h"
#include "persistence/OnlineSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GCSystem.h"
#include "services/SocialManager.h"

namespace {

constexpr const char* kOverallScoreKey = "overall_score";

std::string TitleOf(const std::string& board) {
    return board == ServicesProtocol::kOverallBoard ? "LEADERBOARD: OVERALL SCORE"
                                                    : "LEADERBOARD: EXPERIENCE";
}

/// The player's own value of a board, as this computer keeps it.
long long LocalValue(const std::string& board) {
    if (board == ServicesProtocol::kOverallBoard) return OrvPlayerPrefs::GetInt(kOverallScoreKey);
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    return profile ? profile->experience() : 0;
}

}  // namespace

void LeaderboardScreen::Awake() {
    // A board name set beforehand is kept; only an empty one falls back to experience.
    if (board.empty()) board = ServicesProtocol::kExperienceBoard;
    // Opening only activates the object, and OnEnable then does the reading. The lambda captures a
    // bare `this`, so the connections must not outlive the component; OnDestroy drops them.
    const auto open = [this] { gameObject()->SetActive(true); };
    connections.Listen(GCSystem::OnShowLeaderboard, open);
    connections.Listen(SocialManager::OnShowLeaderBoards, open);
}

void LeaderboardScreen::OnDestroy() {
    connections.DisconnectAll();
}

void LeaderboardScreen::OnEnable() {
    Refresh();
}

// Choosing the board already shown reads it again, since the names are not compared.
void LeaderboardScreen::ShowBoard(const std::string& boardName) {
    board = boardName;
    Refresh();
}

void LeaderboardScreen::SetRow(std::size_t index, const std::string& rank, const std::string& name,
                               const std::string& value, bool own) {
    if (index >= rows.size()) return;
    const Row& row = rows[index];
    if (Text* text = row.rank.Get()) text->SetText(rank);
    if (Text* text = row.name.Get()) text->SetText(name);
    if (Text* text = row.value.Get()) text->SetText(value);
    if (Image* frame = row.frame.Get()) {
        // An empty name marks an unused row, which is how callers hide one.
        frame->gameObject()->SetActive(!name.empty());
        frame->sprite = own ? "row_active" : "row";
    }
}

void LeaderboardScreen::ShowLocal(const std::string& status) {
    if (Text* text = statusText.Get()) text->SetText(status);
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    SetRow(0, "-", profile ? profile->profileName + " (this computer)" : "You (this computer)",
           std::to_string(LocalValue(board)), true);
    // Starts at 1 because row 0 holds the player; the others are emptied so that no scores of an
    // earlier board stay visible.
    for (std::size_t i = 1; i < rows.size(); ++i)
        SetRow(i, "", "", "", false);
}

void LeaderboardScreen::Refresh() {
    if (Text* title = titleText.Get()) title->SetText(TitleOf(board));
    OnlineClient& client = OnlineClient::getInstance();
    const NetService::State state = client.State();
    ShowLocal(state == NetService::State::Offline       ? kOfflineText
              : state == NetService::State::Unreachable ? kUnreachableText
                                                        : "CONNECTING...");
    // Numbers this request. If the player changes boards while request 1 is under way, the counter
    // goes to 2, and the late answer carrying 1 is dropped instead of filling the new board's
    // rows.
    const int refresh = ++refreshes;
    // The answer may arrive after the screen is gone, so the callback holds an ObjectPtr and tests
    // it before touching any member.
    ObjectPtr<LeaderboardScreen> self(this);
    client.Get(std::string(ServicesProtocol::kScoresPath) + "/" + board,
               {{"limit", std::to_string(rows.size())}},
               [self, refresh](const OnlineClient::Result& result) {
                   LeaderboardScreen* screen = self.Get();
                   if (!screen || refresh != screen->refreshes) return;
                   // The `contains` test has to come first: reading a missing key of a const json
                   // object with `[]` is undefined.
                   if (!result.ok || !result.body.contains("scores") ||
                       !result.body["scores"].is_array()) {
                       screen->ShowLocal(result.offline && OnlineClient::getInstance().State() ==
                                                               NetService::State::Offline
                                             ? kOfflineText
                                         : result.offline ? kUnreachableText
                                                          : "The leaderboard could not be read: " +
                                                                result.error);
                       return;
                   }
                   const std::string me = OnlineSettings::InstallationId();
                   const auto& scores = result.body["scores"];
                   std::size_t shown = 0;
                   for (const auto& entry : scores) {
                       // `shown` counts filled rows, not entries, so a malformed entry leaves no
                       // gap: with a number between two score objects, the objects still land in
                       // rows 0 and 1.
                       if (!entry.is_object() || shown >= screen->rows.size()) continue;
                       // A missing id reads as empty text. The `!me.empty()` test below keeps an
                       // empty installation id from matching it and lighting a stranger's row.
                       const std::string id = entry.value("id", std::string());
                       screen->SetRow(shown++, std::to_string(entry.value("rank", 0)),
                                      entry.value("name", std::string("?")),
                                      std::to_string(entry.value("value", std::int64_t{0})),
                                      !me.empty() && id == me);
                   }
                   // With 8 rows and 3 scores, rows 3 to 7 are hidden. With no scores, even the
                   // local figures drawn in row 0 disappear.
                   for (std::size_t i = shown; i < screen->rows.size(); ++i)
                       screen->SetRow(i, "", "", "", false);
                   // This is the rank beside the list, not an entry's own, so it can name a place
                   // below the rows shown; 0 or a missing member means no score.
                   const int rank = result.body.value("rank", 0);
                   if (Text* status = screen->statusText.Get())
                       status->SetText(rank > 0 ? "ONLINE: you are number " + std::to_string(rank)
                                                : std::string("ONLINE: no score of yours yet"));
               });
}

void LeaderboardScreen::Close() {
    gameObject()->SetActive(false);
}
