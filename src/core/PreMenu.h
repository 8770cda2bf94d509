#pragma once
#include "platform/runtime/Component.h"

/// The start scene's last word: before its first frame it loads the menu
/// scene "NewMenu", leaving the kept managers behind it.
class PreMenu : public Component {
public:
    static constexpr const char* kMenuScene = "NewMenu";

    void Start() override;
};
