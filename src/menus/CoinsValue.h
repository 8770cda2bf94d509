#pragma once
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/tween/Tween.h"

class Text;

/// The coin balance display. When enabled it shows the current profile's
/// balance at once and follows the wallet's coin changes: from a shown whole
/// number it counts to the new balance over `animationTime` seconds (each
/// step shown as a decimal number), otherwise it shows the balance at once.
class CoinsValue : public Component {
public:
    ObjectPtr<Text> coinValue;
    /// Seconds the count to a new balance takes.
    float animationTime = 0.5f;
    glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};  ///< not read
    float animationScale = 1.5f;              ///< not read
    bool isFirstCoinAnimation = true;         ///< not read

    void OnEnable() override;
    void OnDisable() override;
    /// The wallet's coin-change handler.
    void HandleOnCoinChange();

    /// How a counting step is shown: the shortest decimal form ("1234.5",
    /// "5000").
    static std::string FormatStep(float value);

private:
    void Show(const std::string& text);
    EventConnections connections_;
    Tween count_;
};
