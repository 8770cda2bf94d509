#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Image;
class Text;

/// The HUD gauge of the passengers' satisfaction. When a line is selected
/// it starts full; every frame while the line is driven it shows the game
/// controller's satisfaction against the bus's capacity, coloured `col_1`
/// above two thirds, `col_2` above one third and `col_3` below; when the
/// line finishes it freezes.
class SatisfactionDisplay : public Component {
public:
    /// The gauge's colour bands: the fill must be above these.
    static constexpr float kHighFill = 0.66f;
    static constexpr float kMiddleFill = 0.33f;

    /// The satisfaction, rounded.
    ObjectPtr<Text> value;
    /// The gauge (a filled image), tinted by band.
    ObjectPtr<Image> slider;
    bool isActive = true;
    glm::vec4 col_1{0.2f, 0.8f, 0.2f, 1.0f};
    glm::vec4 col_2{1.0f, 0.8f, 0.0f, 1.0f};
    glm::vec4 col_3{0.9f, 0.1f, 0.1f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnBusLineFinish(BusLine* busLine);

    /// The colour of a fill (0…1).
    glm::vec4 ColorFor(float fill) const;

private:
    void Show(float fill, int shown, const glm::vec4& colour);
    EventConnections connections_;
};
