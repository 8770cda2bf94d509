#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

class BusLine;

/// Sets the game's sound up once per run and follows the game with it:
/// the kept object "SoundManager" with its music and effects sources, the
/// named clips of `SoundManager`, the sound groups on the audio system,
/// the menu music from the start (until a line is driven, then a quarter
/// of it), the options' volumes applied as they change, and the short
/// sounds of the stop buttons and red-light fines.
class GameSoundSetup : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleOnBusLineSelected(BusLine* line);
    void HandleOnBusLineFinish(BusLine* line);
    void ApplySettings();
    bool inGame_ = false;
    EventConnections connections_;
};
