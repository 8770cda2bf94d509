#pragma once
#include <string>

#include "platform/runtime/Component.h"

class GameCity;

/// A trigger on the way to another city: a collider tagged `allowedTag`
/// (case ignored) entering it with no game controller in the scene logs
/// "No GameController! " and the scene's number; nothing else happens.
class NavigationTrigger : public Component {
public:
    static constexpr const char* kNoController = "No GameController! ";

    std::string allowedTag;
    /// Not used.
    GameCity* nextCity = nullptr;
    bool nextMapIsOnlyDir = false;

    void OnTriggerEnter(Collider& other) override;
};
