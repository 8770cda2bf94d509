#pragma once

class SettingsPopup;
class Transform;

/// The pages of the options popup, each built into its page object (whose
/// rectangle is the page's area, laid out from its bottom-left corner):
/// - Game: the sound and music volumes, the language, the units, the
///   camera rotation and the pad's vibration;
/// - Graphics: the quality level and what the renderer draws at it;
/// - Controls: the on-screen controls, the steering mode and its
///   sensitivity.
/// The Keys page is `KeyBindingsPanel`'s, the Credits page `CreditsPage`'s.
namespace OptionsPages {

/// `popup` gets its sound and music sliders.
void BuildGame(Transform& page, SettingsPopup& popup);
void BuildGraphics(Transform& page);
/// `popup` gets its sensitivity slider and steering chooser.
void BuildControls(Transform& page, SettingsPopup& popup);

}  // namespace OptionsPages
