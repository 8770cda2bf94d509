/*
 * Refills buckets lazily, from the time passed since a key was last asked about, so no timer is
 * needed; both public methods lock before touching the table.
 */
#include "server/RateLimiter.h"

#include <algorithm>

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& key, Clock::time_point now) {
    // A new key starts with a full bucket.
    auto [it, added] = buckets.try_emplace(key, Bucket{burst, now});
    Bucket& bucket = it->second;
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
        // Time running backwards adds nothing, and idle time never saves up more than `burst`.
        bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, seconds) * perSecond);
        bucket.updated = now;
    }
    return bucket;
}

void RateLimiter::ForgetIdle(Clock::time_point now) {
    std::erase_if(buckets, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
        // A forgotten key would come back just as full.
        return entry.second.tokens + seconds * perSecond >= burst;
    });
}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex);
    if (buckets.size() >= kMaxKeys) ForgetIdle(now);
    Bucket& bucket = Refilled(key, now);
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

double RateLimiter::RetryAfterSeconds(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex);
    const Bucket& bucket = Refilled(key, now);
    // With 0.25 tokens and 0.5 per second, the wait is 1.5 seconds.
    return bucket.tokens >= 1.0 ? 0.0 : (1.0 - bucket.tokens) / perSecond;
}
