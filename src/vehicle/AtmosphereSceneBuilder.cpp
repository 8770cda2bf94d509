/*
 * Builds the objects of a city's atmosphere in one pass: clock and day/night on one object,
 * weather on another, then the background sound and the clouds. The `views` flag decides whether
 * rain particles and clouds are made; without it `Parts::clouds` stays null.
 */
#include "vehicle/AtmosphereSceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/DayNight.h"
#include "vehicle/GameTime.h"
#include "vehicle/RainCreator.h"
#include "vehicle/RainFollower.h"
#include "vehicle/view/SkyClouds.h"

namespace {
/// A game day of 24 real minutes, starting at 08:00.
constexpr int kDayLengthSeconds = 1440;
constexpr int kStartHour = 8;
/// The clouds' square: the city and a kilometre round it, at least 1200 m.
constexpr float kCloudMarginMetres = 1000.0f;
constexpr float kLeastCloudSquare = 1200.0f;
/// Clouds per square kilometre of sky.
constexpr float kCloudsPerKm2 = 9.0f;
}  // namespace

AtmosphereSceneBuilder::Parts AtmosphereSceneBuilder::Build(const glm::vec3& centre, float extent,
                                                            bool views) {
    Parts parts;
    GameObject* atmosphere = GameObject::Create("Atmosphere");
    GameTime* clock = atmosphere->AddComponent<GameTime>();
    clock->setClockWhenStarting = true;
    clock->startHour = kStartHour;
    clock->setDayLengthInSeconds = kDayLengthSeconds;
    atmosphere->AddComponent<DayNight>();

    GameObject* weather = GameObject::Create("Weather");
    RainFollower* rain = weather->AddComponent<RainFollower>();
    if (views) {
        GameObject* maker = GameObject::Create("RainCreator", weather->transform());
        maker->AddComponent<RainCreator>();
    }
    (void)rain;
    parts.weather = weather;

    // The manager outlives scene loads, so a later city scene finds the earlier one and makes no
    // second.
    if (!AmbientAudioManager::Instance())
        GameObject::Create("AmbientAudioManager")->AddComponent<AmbientAudioManager>();

    if (views) {
        // An extent of 100 m gives 1100 m, raised to 1200 m. That is 1.44 square kilometres, times
        // 9 makes 12.96, cut to 12 clouds.
        const float square = std::max(extent + kCloudMarginMetres, kLeastCloudSquare);
        const int count = std::max(8, static_cast<int>(square * square * 1e-6f * kCloudsPerKm2));
        parts.clouds = SkyClouds::Build(centre, static_cast<int>(square), count);
    }
    return parts;
}
