#pragma once
#include <string>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"

/// A plain link button: at creation it binds the Button on its object to
/// open `likeUrl` (set in the scene). It grants nothing.
class FbLike : public Component {
public:
    std::string likeUrl;

    void Awake() override;
    void OnClick();

private:
    ButtonBinding<FbLike> click_;
};
