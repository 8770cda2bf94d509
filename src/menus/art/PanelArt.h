#pragma once
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The frames panels and controls are drawn with, all sliced (their
/// rounded corners keep their shape at any size): "panel" (dark glass with
/// a light rim), "row" and "row_active" (list rows), "button" (blue),
/// "button_go" (green: start, print), "button_stop" (red: clear),
/// "button_plain" (grey), "badge" (a white rounded square a line's colour
/// tints), "screen" (the desk's order display), "tray" (a recessed tray),
/// "machine" (the desk's body), "bar" and "bar_fill" (gauges), "card"
/// (a light card), "shade" (a soft dark veil to set text off a picture).
class PanelArt {
public:
    static std::vector<SpriteSheet::Picture> All();
};
