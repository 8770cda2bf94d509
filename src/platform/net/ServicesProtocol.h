#pragma once
#include <cstddef>
#include <cstdint>

/// What the game and the `citybus serve` server agree on: paths, limits and
/// the names of the JSON members. docs/online-services.md describes the
/// protocol for people; this header is the one place the code takes it from.
///
/// Every request but registration and the health check carries
/// "Authorization: Bearer <token>". Errors are answered 4xx (or 5xx) with
/// {"error": "<message>"} and change nothing.
namespace ServicesProtocol {

// --- paths ---------------------------------------------------------------
inline constexpr const char* kHealthPath = "/v1/health";
/// POST {"name"} -> 201 {"token", "id"}.
inline constexpr const char* kRegisterPath = "/v1/installations";
/// PUT {"name"}: the name shown on leaderboards.
inline constexpr const char* kNamePath = "/v1/name";
/// GET: the summaries of this installation's cloud slots.
inline constexpr const char* kSlotsPath = "/v1/slots";
/// GET, PUT kSlotsPath + "/" + index.
/// POST {"board", "value"}; GET kScoresPath + "/" + board [?scope=friends&limit=N].
inline constexpr const char* kScoresPath = "/v1/scores";
/// GET: this installation's friends; PUT kFriendsPath + "/" + id adds one.
inline constexpr const char* kFriendsPath = "/v1/friends";
/// GET: unlocked achievement ids; POST {"ids": [...]} unlocks.
inline constexpr const char* kAchievementsPath = "/v1/achievements";
/// POST {"events": [...]}: analytics, only from players who opted in.
inline constexpr const char* kEventsPath = "/v1/events";
/// GET with the query "rate", "review", "app_id", in that order.
inline constexpr const char* kReviewPath = "/reviews/save/";

// --- boards --------------------------------------------------------------
/// The profile's experience (`SocialManager.ReportScore`).
inline constexpr const char* kExperienceBoard = "experience";
/// The accumulated "overall_score" (`GCSystem.AddScore`).
inline constexpr const char* kOverallBoard = "bus_overall";

// --- limits ----------------------------------------------------------------
/// Cloud slots per installation (the cloud panel's row of three).
inline constexpr int kCloudSlotCount = 3;
/// Largest request body the server reads.
inline constexpr std::size_t kMaxBodyBytes = 256 * 1024;
/// Largest cloud save (its JSON text).
inline constexpr std::size_t kMaxSaveBytes = 192 * 1024;
/// A player's name on the boards, in bytes of UTF-8.
inline constexpr std::size_t kMaxNameBytes = 32;
/// A review's text, in bytes of UTF-8.
inline constexpr std::size_t kMaxReviewBytes = 2000;
inline constexpr int kMinRate = 1;
inline constexpr int kMaxRate = 5;
/// Reviews one installation may leave in all.
inline constexpr int kMaxReviewsPerInstallation = 20;
/// Friends one installation may have.
inline constexpr int kMaxFriends = 200;
/// Entries one leaderboard answer lists.
inline constexpr int kMaxScoresListed = 100;
/// Analytics events in one request, and kept per installation.
inline constexpr int kMaxEventsPerRequest = 100;
inline constexpr int kMaxEventsKept = 5000;
/// Achievement ids in one unlock, and their longest id.
inline constexpr int kMaxAchievementsPerRequest = 64;
inline constexpr std::size_t kMaxAchievementIdBytes = 64;
/// The largest score value (what a JSON number carries exactly).
inline constexpr std::int64_t kMaxScore = (std::int64_t{1} << 53) - 1;

}  // namespace ServicesProtocol
