#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hubs/Singleton.h"

/// The one front end the game logs usage events through: scenes entered,
/// lines started and finished, coin purchases.
///
/// How it works: every event is appended at once as one JSON line
/// ({"time", "event", "params"}) to "analytics.jsonl" in the data folder (the
/// file is rotated to "analytics.jsonl.1" past `kMaxFileBytes`). When the
/// player has opted in ("online_analytics", off by default) the events are
/// also sent to the services server, gathered over a frame and sent in one
/// request from Update; an event the server could not take is only in the
/// local file. Failures are logged, never passed on.
///
/// At creation it becomes the game's analytics: the game controller's scene
/// log and the persistence side's event log call it.
class OrvAnalytics : public Orv::Singleton<OrvAnalytics> {
public:
    static constexpr const char* kFileName = "/analytics.jsonl";
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    void Awake() override;
    void Update() override;

    /// Event "Scene" with the parameter "Enter" = `sceneName`.
    void LogScene(const std::string& sceneName);
    /// Event `category` with one parameter `action` + "_" + `eventName` = `value`
    /// as decimal text.
    void LogEvent(const std::string& category, const std::string& action,
                  const std::string& eventName, int value);
    /// Does nothing.
    void EndTimedEvent(const std::string& eventName) { (void)eventName; }

    /// The events logged and not yet sent to the server (tests).
    std::size_t PendingUploads() const { return pending.size(); }
    /// The local file's path.
    static std::string FilePath();

private:
    void Record(const std::string& event, const std::string& parameter, const std::string& value);
    void Append(const nlohmann::json& line);

    std::vector<nlohmann::json> pending;
};
