#pragma once
#include <memory>

#include "persistence/ButtonBinding.h"
#include "persistence/GameProfiles.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class Image;
class Profiles;
class Text;

/// One row of the profiles menu: the profile's avatar, name, level and coin
/// balance (the wallet's, `getCoins(profileNumber)`); the row itself starts
/// the profile (it becomes the game controller's current profile and the
/// city map opens), its remove button asks to confirm the deletion.
class ProfileButton : public Component {
public:
    ObjectPtr<Text> profileName;
    ObjectPtr<Text> totalCoins;
    ObjectPtr<Text> level;
    ObjectPtr<Image> avatar;
    ObjectPtr<Button> removeButton;
    ObjectPtr<GameObject> deleteConfirm;
    ObjectPtr<Button> deleteConfirmButton;
    /// The confirm dialog's text, naming the profile.
    ObjectPtr<Text> deleteConfirmText;
    ObjectPtr<Profiles> profiles;
    std::shared_ptr<GameProfiles::GameProfile> profile;

    void OnEnable() override;
    void OnDisable() override;

    /// Binds the buttons and shows the profile.
    void Refresh();
    void StartProfile();
    void ShowConfirm();
    void DelteProfile();
    /// Another row asks now: the dialog's delete button is no longer this row's.
    void DropConfirm();

private:
    ButtonBinding<ProfileButton> rowBinding_;
    ButtonBinding<ProfileButton> removeBinding_;
    ButtonBinding<ProfileButton> confirmBinding_;
};
