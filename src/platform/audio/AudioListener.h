#pragma once
#include "platform/runtime/Component.h"

/// Where the world's sounds are heard from (on the main camera). The audio
/// system uses the first enabled one each frame.
class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    /// The enabled listener heard from, or null.
    static AudioListener* Active();
    void OnEnable() override;
    void OnDisable() override;
};
