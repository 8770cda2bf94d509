#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Light;

/// The city's sun and sky by day and by night: a warm sun high in the
/// south-west by day with sun shadows; by night the sun is down (it lights
/// nothing), the sky dark, street lamps, lit windows and car lamps glowing
/// (through the global shader value "_IS_DAY", which the renderer and the
/// NightLamp components follow).
///
/// How it works: on an object of the city scene; it makes the sun when it
/// wakes and sets the render settings at each `SetNight`. Only what is drawn
/// changes; the game clock and weather, when they come, call `SetNight`.
class CityLighting : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void SetNight(bool night);
    bool night() const { return night_; }

private:
    ObjectPtr<Light> sun_;
    bool night_ = false;
};
