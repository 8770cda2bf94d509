/*
 * Keeps a text label in step with the wallet balance. The label's own text is the start of each
 * count, so HandleOnCoinChange reads it back instead of keeping the old balance in a field.
 */
#include "menus/CoinsValue.h"

#include <charconv>
#include <optional>
#include <string>

#include "persistence/OrvPaymentSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace {

// The whole text must be an int: "1200" passes, "1234.5" does not, so a change that arrives while
// a fraction is shown jumps straight to the new balance.
std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

}  // namespace

// Fixed notation keeps large balances out of exponent form.
std::string CoinsValue::FormatStep(float value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return std::to_string(value);
    return std::string(text, end);
}

void CoinsValue::Show(const std::string& text) {
    if (Text* label = coinValue.Get()) label->SetText(text);
}

void CoinsValue::OnEnable() {
    connections_.Connect(OrvPaymentSystem::OnCoinChange, this, &CoinsValue::HandleOnCoinChange);
    Show(std::to_string(OrvPaymentSystem::getInstance().getCoins()));
}

void CoinsValue::OnDisable() {
    connections_.DisconnectAll();
    count_.Kill();
}

void CoinsValue::HandleOnCoinChange() {
    const int balance = OrvPaymentSystem::getInstance().getCoins();
    const Text* label = coinValue.Get();
    const std::optional<int> shown = label ? ParseWhole(label->text()) : std::nullopt;
    // Stops the running count first, or its later steps would overwrite the new text.
    count_.Kill();
    if (!shown || !TweenSystem::Find()) return Show(std::to_string(balance));
    count_ = Tweens::Value(gameObject(), static_cast<float>(*shown), static_cast<float>(balance),
                           animationTime, [this](float value) { Show(FormatStep(value)); });
}
