#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

/// A plain link button: at creation it binds the Button on its object to
/// open `likeUrl` (set in the scene). It grants nothing.
class FbLike : public Component {
public:
    std::string likeUrl;

    void Awake() override;
    void OnDestroy() override { connections_.DisconnectAll(); }
    void OnClick();

private:
    EventConnections connections_;
};
