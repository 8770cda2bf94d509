#pragma once
#include <string>

#include "platform/render/SpriteSheet.h"

/// The desk's money and tickets, painted in code: round coins with their
/// value (copper, brass, or a two-metal coin from 2 up), notes coloured by
/// value with the value in both corners and a large one in the middle, and
/// the two ticket kinds (the half-price one striped and marked "1/2").
class MoneyArt {
public:
    /// Sprite name of a denomination as the content writes it: "coin_0_5",
    /// "note_20" (coins below 5, notes from 5).
    static std::string NameOf(float value);
    static SpriteSheet::Picture Coin(float value);
    static SpriteSheet::Picture Note(float value);
    static SpriteSheet::Picture Ticket(bool normal);
};
