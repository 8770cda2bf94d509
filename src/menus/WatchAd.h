#pragma once
#include <string>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The "watch a video" button of the lost panel: a click (the Button on its
/// object, bound while enabled) or the advertising service's notice that a
/// video was shown continues the game at once and hides `lostPanel`.
class WatchAd : public Component {
public:
    ObjectPtr<GameObject> lostPanel;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
    /// Called by the advertising service after a video was shown.
    void OnGameVideoAdDisplayed(const std::string& network, const std::string& placement);

private:
    void ContinueGame();
    ButtonBinding<WatchAd> click_;
};
