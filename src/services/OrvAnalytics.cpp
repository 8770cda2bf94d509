/*
 * Turns log calls into JSON lines. LogScene and LogEvent both end in Record, which writes to disk
 * within the call and then may queue the line. Update empties `pending` whenever it holds
 * something, by sending or by discarding, so events do not pile up while offline. The queue has no
 * lock, so logging belongs on the thread that runs Update.
 */
#include "services/OrvAnalytics.h"

#include <filesystem>
#include <fstream>

#include "persistence/LocalClock.h"
#include "persistence/OnlineClient.h"
#include "persistence/OnlineSettings.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PersistentDataFolder.h"

using nlohmann::json;

std::string OrvAnalytics::FilePath() {
    return PersistentDataFolder::PathOf(kFileName);
}

void OrvAnalytics::Awake() {
    Orv::Singleton<OrvAnalytics>::Awake();
}

void OrvAnalytics::LogScene(const std::string& sceneName) {
    Record("Scene", "Enter", sceneName);
}

void OrvAnalytics::LogEvent(const std::string& category, const std::string& action,
                            const std::string& eventName, int value) {
    // For example, ("Shop", "Buy", "Coins", 5) becomes event "Shop" with the parameter "Buy_Coins"
    // set to the text "5".
    Record(category, action + "_" + eventName, std::to_string(value));
}

void OrvAnalytics::Record(const std::string& event, const std::string& parameter,
                          const std::string& value) {
    json line{{"time", LocalClock::FormatMinute(LocalClock::Now())},
              {"event", event},
              {"params", {{parameter, value}}}};
    // The file comes first because the queue moves `line` away. Events past the request limit are
    // not queued and stay in the file only.
    Append(line);
    if (OnlineSettings::AnalyticsOptIn() &&
        pending.size() < static_cast<std::size_t>(ServicesProtocol::kMaxEventsPerRequest))
        pending.push_back(std::move(line));
}

void OrvAnalytics::Append(const json& line) {
    const std::string path = FilePath();
    if (path.empty()) return;
    std::error_code error;
    // For a missing file `file_size` returns the largest possible value, so `!error` is what
    // prevents a pointless rename. The size is tested before writing, so a file can pass the limit
    // by one line.
    if (std::filesystem::file_size(path, error) > kMaxFileBytes && !error)
        std::filesystem::rename(path, path + ".1", error);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    std::string text;
    try {
        // `dump` throws on text that is not valid UTF-8; the whole line is made before any is
        // written, so a failure leaves no partial line.
        text = line.dump() + "\n";
    } catch (const json::exception& failure) {
        Debug::LogError(std::string("Analytics: ") + failure.what());
        return;
    }
    if (!(file << text)) Debug::LogError("Analytics: cannot write " + path);
}

void OrvAnalytics::Update() {
    if (pending.empty()) return;
    OnlineClient& client = OnlineClient::getInstance();
    // Consent is tested again here, so events queued before an opt-out are dropped, not sent.
    if (!OnlineSettings::AnalyticsOptIn() || !client.IsOnline()) {
        pending.clear();
        return;
    }
    json events = json::array();
    for (json& line : pending)
        events.push_back(std::move(line));
    pending.clear();
    client.Post(ServicesProtocol::kEventsPath, {{"events", events}},
                [](const OnlineClient::Result& result) {
                    // Being offline is an ordinary state and stays silent; other failures are
                    // logged, and the events are not queued again.
                    if (!result.ok && !result.offline)
                        Debug::LogWarning("Analytics: the server refused events: " + result.error);
                });
}
