#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Text;

/// The game's log on screen, over everything, shown and hidden with the
/// game-log key (F2, `DesktopBindings::Action::DebugLog`), also while a menu
/// has the keys.
///
/// How it works: the canvas "DebugOverlay" holds the log's `DebugHelper`,
/// which gathers every entry it is set to show into `DebugHelper::text`;
/// while the panel is open this component puts the newest `kShownLines`
/// lines of it into `lines` (the whole text, up to 32 KB, would not fit a
/// screen), and nothing when closed, so a closed overlay costs nothing.
class DebugOverlay : public Component {
public:
    static constexpr const char* kObjectName = "DebugOverlay";
    /// Above the options popup and the pads' notice.
    static constexpr int kSortingOrder = 120;
    static constexpr int kShownLines = 26;

    ObjectPtr<GameObject> panel;
    ObjectPtr<Text> lines;

    /// Builds the overlay, closed, in the active scene.
    static DebugOverlay* Create();

    void Update() override;

    void SetShown(bool shown);
    bool IsShown() const;
    /// The newest `count` lines of `text`, blank lines left out.
    static std::string LastLines(const std::string& text, int count);
};
