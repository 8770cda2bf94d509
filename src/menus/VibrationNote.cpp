/*
 * Keeps a label in step with the driving pad and gives a trial rumble when vibration is turned on.
 * While enabled, pad and language events lead to Show, and settings changes to
 * HandleSettingsChanged, which compares against vibration_.
 */
#include "menus/VibrationNote.h"

#include "persistence/GameSettings.h"
#include "platform/input/GamePads.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

void VibrationNote::OnEnable() {
    // Read before connecting, so the first change is compared with the current setting and not a
    // stale one.
    vibration_ = GameSettings::GetInstance().GetVibrationValue();
    connections_.Listen(GamePads::padConnected, [this](const GamePads::Pad&, bool) { Show(); });
    connections_.Listen(GamePads::padRemoved, [this](const GamePads::Pad&, bool) { Show(); });
    connections_.Listen(Localization::languageChanged, [this] { Show(); });
    connections_.Connect(GameSettings::OnGameSettingsChanged, this,
                         &VibrationNote::HandleSettingsChanged);
    Show();
}

void VibrationNote::OnDisable() {
    connections_.DisconnectAll();
}

void VibrationNote::HandleSettingsChanged() {
    const int now = GameSettings::GetInstance().GetVibrationValue();
    // Just a step away from zero rumbles: 0 to 2 does, 1 to 2 does not.
    if (now != 0 && vibration_ == 0)
        GamePads::Rumble(kTryRumbleStrength, kTryRumbleStrength, kTryRumbleSeconds);
    vibration_ = now;
}

void VibrationNote::Show() {
    Text* label = note.Get();
    if (!label) return;
    const GamePads::Pad* pad = GamePads::Driving();
    if (!pad) {
        label->SetText(Localization::Get("Options/Vibration/NoPad"));
    } else if (pad->hasRumble) {
        label->SetText(Localization::Format("Options/Vibration/Rumbles", {pad->name}));
    } else {
        label->SetText(Localization::Format("Options/Vibration/CannotRumble", {pad->name}));
    }
}
