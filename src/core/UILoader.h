#pragma once
#include "platform/runtime/Component.h"

/// Part of every city scene: before its first frame it adds the HUD scene
/// "GameHUD" to the loaded scenes.
class UILoader : public Component {
public:
    static constexpr const char* kHudScene = "GameHUD";

    void Start() override;
};
