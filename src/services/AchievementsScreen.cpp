/*
 * Draws the local achievements joined with the ids the server reports. Enabling the screen runs
 * Refresh, which shows the local state at once, asks the server, and shows the list again when the
 * answer arrives. Between the two, achievements done here but unknown there are posted.
 * `serverIds` outlives a refresh, while `serverRead` starts over with each one.
 */
#include "services/AchievementsScreen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "persistence/OnlineClient.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GCSystem.h"
#include "services/ZedudarAchievements.h"

void AchievementsScreen::Awake() {
    // Connected here and not in OnEnable, so the screen still hears the event while it is
    // inactive.
    connections.Listen(GCSystem::OnShowAchievements, [this] { gameObject()->SetActive(true); });
}

void AchievementsScreen::OnDestroy() {
    connections.DisconnectAll();
}

void AchievementsScreen::OnEnable() {
    Refresh();
}

void AchievementsScreen::Refresh() {
    ZedudarAchievements::EnsureLoaded();
    serverRead = false;
    Show();
    // Numbers the request so that a late answer can be told from the current one: after two quick
    // refreshes the first answer carries 1 while `refreshes` is 2, and it is dropped.
    const int refresh = ++refreshes;
    // The answer may come after the screen is gone, so the callback holds this pointer and checks
    // it instead of capturing `this`.
    ObjectPtr<AchievementsScreen> self(this);
    OnlineClient::getInstance().Get(
        ServicesProtocol::kAchievementsPath, {},
        [self, refresh](const OnlineClient::Result& result) {
            AchievementsScreen* screen = self.Get();
            if (!screen || refresh != screen->refreshes) return;
            // A failed or malformed answer keeps the ids from the last good one; Show still runs,
            // to update the status line.
            if (result.ok && result.body.contains("ids") && result.body["ids"].is_array()) {
                screen->serverIds.clear();
                for (const auto& id : result.body["ids"])
                    if (id.is_string()) screen->serverIds.insert(id.get<std::string>());
                screen->serverRead = true;
                screen->SendMissing();
            }
            screen->Show();
        });
}

void AchievementsScreen::SendMissing() {
    nlohmann::json ids = nlohmann::json::array();
    for (const ZedudarAchievement& achievement : ZedudarAchievements::dbAchievements)
        if (achievement.isDone() && !serverIds.count(achievement.id)) ids.push_back(achievement.id);
    if (ids.empty()) return;
    // Counted as known before the post is answered, so the next Show ticks them. If the post is
    // lost, the next good answer replaces the set and they are sent again.
    for (const auto& id : ids)
        serverIds.insert(id.get<std::string>());
    OnlineClient::getInstance().Post(ServicesProtocol::kAchievementsPath, {{"ids", ids}},
                                     [](const OnlineClient::Result&) {});
}

std::vector<const ZedudarAchievement*> AchievementsScreen::InShownOrder() {
    std::vector<const ZedudarAchievement*> order;
    // The pointers lead into dbAchievements, so they hold only while that list is unchanged.
    for (const ZedudarAchievement& achievement : ZedudarAchievements::dbAchievements)
        order.push_back(&achievement);
    // Within a type, a threshold of 10 comes before 50; equal ones keep their order in the list.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return a->type != b->type ? a->type < b->type : a->value < b->value;
    });
    return order;
}

void AchievementsScreen::Show() {
    const auto& all = ZedudarAchievements::dbAchievements;
    const std::vector<const ZedudarAchievement*> order = InShownOrder();
    int unlocked = 0;
    // Goes by rows, not achievements: spare rows are blanked, and achievements beyond the last row
    // are not drawn.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool shown = i < order.size();
        const bool done = shown && (order[i]->isDone() || serverIds.count(order[i]->id) > 0);
        if (Text* name = row.name.Get()) name->SetText(shown ? order[i]->name : "");
        if (Text* text = row.description.Get()) text->SetText(shown ? order[i]->description : "");
        if (Image* tick = row.tick.Get()) {
            tick->gameObject()->SetActive(shown);
            tick->sprite = done ? "icon_tick" : "icon_tick_empty";
        }
    }
    // Counts the whole list, including what has no row, and counts an achievement once even if
    // both sides have it.
    for (const ZedudarAchievement& achievement : all)
        if (achievement.isDone() || serverIds.count(achievement.id)) ++unlocked;
    if (Text* count = countText.Get())
        count->SetText(std::to_string(unlocked) + " / " + std::to_string(all.size()));
    if (Text* status = statusText.Get()) {
        const NetService::State state = OnlineClient::getInstance().State();
        if (serverRead)
            status->SetText("ONLINE");
        else if (state == NetService::State::Offline)
            status->SetText(kOfflineText);
        else if (state == NetService::State::Unreachable)
            status->SetText(kUnreachableText);
        else
            status->SetText("CONNECTING...");
    }
}

void AchievementsScreen::Close() {
    gameObject()->SetActive(false);
}
