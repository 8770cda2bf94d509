#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

/// Token buckets by key (an installation, a client address): each key may
/// spend `burst` requests at once and earns `perSecond` back over time. The
/// server answers 429 when a key's bucket is empty. Thread-safe.
///
/// The table is bounded: past `kMaxKeys` keys, the buckets that are full
/// again (idle keys) are forgotten, which changes nothing for them.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxKeys = 100000;

    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}
    /// Takes one request from the key's bucket; false when it is empty.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());
    /// Seconds until the key may send again (0 when it may now).
    double RetryAfterSeconds(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point updated;
    };
    Bucket& Refilled(const std::string& key, Clock::time_point now);
    void ForgetIdle(Clock::time_point now);

    double perSecond;
    double burst;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};
