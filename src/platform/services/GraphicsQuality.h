#pragma once

/// Applies a graphics quality level to the renderer (0 very low … 3 high), expensive changes such
/// as anti-aliasing included. One of the machine's services (`MachineServices`): app/ sets the one
/// the game uses at start-up; tests and headless runs use `HeadlessMachine`.
class GraphicsQuality {
public:
    virtual ~GraphicsQuality() = default;
    virtual void Apply(int level) = 0;
};
