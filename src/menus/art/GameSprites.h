#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The game's own picture set, painted in code (`MoneyArt`, `IconArt`,
/// `HudIconArt`, `PanelArt`, `ControlsArt`) and packed into one atlas ("ui") whose sprites every
/// panel names. `Install` registers them with the UI; the first run paints them and keeps the
/// packed atlas in the data folder's cache
/// ("cache/ui-sprites-<version>.bin"), later runs read it back.
class GameSprites {
public:
    /// Bumped whenever a picture changes, so an old cache is not read.
    static constexpr int kArtVersion = 2;

    struct Installed {
        bool fromCache = false;
        /// Wall time spent painting and packing (0 when read from the cache).
        double paintSeconds = 0.0;
        int sheetSize = 0;
        std::size_t count = 0;
    };

    /// Paints every picture (about a tenth of a second).
    static std::vector<SpriteSheet::Picture> Paint();
    /// The names `Paint` makes, in order (painted once and remembered).
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    /// Registers the set as UI sprites: from the cache when it holds this
    /// version, else painted and written to it (a cache that cannot be
    /// written only costs the next run the painting again).
    static Installed Install();
    /// The cache file's path in the data folder.
    static std::string CachePath();
};
