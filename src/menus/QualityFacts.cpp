/*
 * Writes the current quality level's figures into six labels, as percentages, counts or a
 * translated "off". Enabling subscribes to quality and language changes and fills the labels at
 * once. Either event rewrites all six from the level then in effect, so only the two listener
 * tokens are kept, which disabling needs to unsubscribe.
 */
#include "menus/QualityFacts.h"

#include <cmath>
#include <string>

#include "platform/render/QualitySettings.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

namespace {

// Rounds to the nearest whole percent where a plain cast would cut off: 0.666 gives "67 %", not
// "66 %".
std::string Percent(float share) {
    return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + " %";
}

void Put(const ObjectPtr<Text>& field, const std::string& text) {
    if (Text* label = field.Get()) label->SetText(text);
}

}  // namespace

void QualityFacts::OnEnable() {
    token_ = QualitySettings::qualityChanged.AddListener([this](int) { Show(); });
    languageToken_ = Localization::languageChanged.AddListener([this] { Show(); });
    Show();
}

void QualityFacts::OnDisable() {
    QualitySettings::qualityChanged.RemoveListener(token_);
    Localization::languageChanged.RemoveListener(languageToken_);
}

void QualityFacts::Show() {
    const QualityLevel& level = QualitySettings::Current();
    const std::string off = Localization::Get("Options/Graphics/Off");
    Put(resolution, Percent(level.resolutionScale));
    Put(shadows,
        level.shadowMapSize > 0
            ? Localization::Format("Options/Graphics/ShadowsOn",
                                   {std::to_string(level.shadowMapSize),
                                    std::to_string(static_cast<int>(level.shadowDistance))})
            : off);
    // One sample per pixel is no multisampling, so 0 and 1 both read as off, while 4 reads "4×
    // MSAA".
    Put(antiAliasing,
        level.antiAliasing > 1 ? std::to_string(level.antiAliasing) + "\u00D7 MSAA" : off);
    Put(drawDistance, Percent(level.drawDistance));
    Put(lights, std::to_string(level.pixelLights));
    Put(rain, Percent(level.particleDensity));
}
