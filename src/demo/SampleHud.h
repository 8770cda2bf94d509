#pragma once
#include <memory>
#include <string>

class Button;
class GameObject;
class Image;
class Text;

/// A driving HUD built from the UI components, to show the UI view at work
/// in the demo: speed and fuel bottom left, the next stop with a radial
/// timer at the top, the map picture (the sprite `mapSprite`) top right and
/// three touch buttons bottom right. Laid out on the 1280×720 reference
/// canvas.
struct SampleHud {
    GameObject* canvas = nullptr;
    Text* speed = nullptr;
    Text* nextStop = nullptr;
    Image* fuel = nullptr;
    Image* timer = nullptr;
    Image* map = nullptr;
    Button* lights = nullptr;
    Button* horn = nullptr;
    Button* doors = nullptr;
};

class SampleHudBuilder {
public:
    static SampleHud Build(const std::string& mapSprite);
};
