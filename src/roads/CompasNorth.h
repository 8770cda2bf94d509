#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Transform;

/// The one north marker of a scene: at creation it registers its transform
/// as the north the map's compass points to; a second one is refused with a
/// log line and left out.
class CompasNorth : public Component {
public:
    static constexpr const char* kSecondNorth =
        "na scenie może być tylko jeden obiekt typu CompasNorth";

    /// The registered north, or null.
    static Transform* North() { return tr.Get(); }

    void Awake() override;

private:
    static inline ObjectPtr<Transform> tr;
};
