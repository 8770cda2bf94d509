#pragma once
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class GameObject;
class Light;
class Material;

/// Day or night by the line being driven: a line whose `dayCycle` is
/// NIGHT (the night line N5) is driven at night, every other by day.
///
/// By night the global shader value "_IS_DAY" is 0 (street lamps, lit
/// windows and car lamps glow, the ambient light and fog go dark), the sky
/// is tinted (0.1, 0.1, 0.1), the sun turns below the horizon with its
/// colour's alpha 0 (it lights nothing) and the cars' lamps are switched
/// on. By day all of it goes back.
///
/// On an object of the city scene; `light` (the sun) and `skybox` default
/// to the render settings' sun and sky when left unset.
class DayNight : public Component {
public:
    enum class DAYCYCLE { DAY = 0, NIGHT = 1 };

    /// The sky material; its "_Color" is tinted.
    std::shared_ptr<Material> skybox;
    /// The sun.
    ObjectPtr<GameObject> light;
    bool isDay = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetDay();
    void SetNight();
    void HandleOnBusLineSelected(BusLine* line);

private:
    void Apply();
    void FindSunAndSky();
    ObjectPtr<Light> _light;
    EventConnections connections_;
};
