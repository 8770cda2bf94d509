#pragma once
#include <string>
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The drivers a player picks for a profile, 128 pixels square, painted
/// as faces on coloured discs: "avatar_1" … "avatar_6" (their names are the
/// avatar ids stored with the profile).
class AvatarArt {
public:
    static constexpr int kCount = 6;

    static std::vector<SpriteSheet::Picture> All();
    /// "avatar_" + number (1-based).
    static std::string Name(int number);
};
