#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Text;

/// The profile's level as the menus show it: when enabled, the level, the
/// points within it ("640/1000") and a full fill.
class UIExp : public Component {
public:
    ObjectPtr<Text> levelText;
    ObjectPtr<Text> fromText;
    /// Not set by the game.
    ObjectPtr<Text> toText;
    ObjectPtr<Image> fill;

    void OnEnable() override;
};
