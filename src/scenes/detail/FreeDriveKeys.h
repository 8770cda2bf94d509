#pragma once
#include "platform/input/Input.h"
#include "platform/runtime/Component.h"
#include "roads/view/CityLighting.h"

namespace ScenesDetail {

/// The free drive's own key: N switches day and night.
class FreeDriveKeys : public Component {
public:
    CityLighting* lighting = nullptr;
    void Update() override {
        if (lighting && Input::GetKeyDown(KeyCode::N)) lighting->SetNight(!lighting->night());
    }
};

}  // namespace ScenesDetail
