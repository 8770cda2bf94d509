/*
 * Fills one profile row and carries out its start and delete clicks. Profiles::Refresh() creates
 * the row, sets its fields and calls Refresh(). Rows share one confirm dialog and its delete
 * button, so that button is bound only from ShowConfirm() until the deletion, another row's
 * request or the row's disabling.
 */
#include "menus/ProfileButton.h"

#include "core/GameController.h"
#include "menus/Profiles.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ProfileButton::OnEnable() {
    // The rows are hidden with the menu's profiles screen and shown again
    // when the player comes back from the map.
    Refresh();
}

void ProfileButton::OnDisable() {
    rowBinding_.Unbind();
    removeBinding_.Unbind();
    confirmBinding_.Unbind();
}

void ProfileButton::DropConfirm() {
    confirmBinding_.Unbind();
}

// Can run before a profile is set, when enabling comes first; the buttons are bound then, but the
// texts wait for the call that Profiles makes after filling the fields.
void ProfileButton::Refresh() {
    removeBinding_.Bind(removeButton.Get(), this, &ProfileButton::ShowConfirm);
    rowBinding_.Bind(GetComponent<Button>(), this, &ProfileButton::StartProfile);
    if (!profile) return;
    if (Text* name = profileName.Get()) name->SetText(profile->profileName);
    if (Text* coins = totalCoins.Get())
        coins->SetText(
            std::to_string(OrvPaymentSystem::getInstance().getCoins(profile->profileNumber)));
    if (Text* shown = level.Get()) shown->SetText("Level " + std::to_string(profile->GetLevel()));
    // A profile without an avatar leaves the row's picture as it was.
    if (Image* picture = avatar.Get(); picture && !profile->avatar.empty())
        picture->sprite = profile->avatar;
}

void ProfileButton::StartProfile() {
    // The slot is set before the map opens, so the map comes up with this profile current.
    if (GameController* game = GameController::GetInstance()) game->SetSlot(profile, false);
    if (Profiles* menu = profiles.Get()) menu->ShowMap();
}

void ProfileButton::ShowConfirm() {
    // Only the row asking now is deleted by the dialog's button.
    if (Profiles* menu = profiles.Get()) {
        // Without this, a row asked about earlier and then cancelled would still be bound, and one
        // click on delete would remove both profiles. The loop also passes this row, so its own
        // binding has to follow.
        for (const ObjectPtr<RectTransform>& row : menu->uiList) {
            if (ProfileButton* other = row ? row->GetComponent<ProfileButton>() : nullptr)
                other->DropConfirm();
        }
    }
    if (GameObject* dialog = deleteConfirm.Get()) dialog->SetActive(true);
    if (Text* text = deleteConfirmText.Get(); text && profile)
        text->SetText("Delete the profile \"" + profile->profileName +
                      "\"? Its coins, level and buses are lost.");
    confirmBinding_.Bind(deleteConfirmButton.Get(), this, &ProfileButton::DelteProfile);
}

// RemoveProfile() rebuilds the list and destroys this row with it, so no member is touched after
// that call; saving needs none.
void ProfileButton::DelteProfile() {
    confirmBinding_.Unbind();
    if (Profiles* menu = profiles.Get(); menu && profile) menu->RemoveProfile(profile.get());
    OrvPlayerPrefs::Save();
}
