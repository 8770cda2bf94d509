#pragma once
#include <string>
#include <vector>

#include "persistence/GameProfiles.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class GameCity;
class GameCitiesList;
class Image;
class InputField;
class RectTransform;
class Text;

/// The profiles menu of "NewMenu": one row per profile (`ProfileButton`),
/// the entry that opens the creation form while fewer than three profiles
/// exist, the form itself (a name typed on the keyboard, an avatar chosen
/// among `SingleAvatar`s) and the confirmation asked before a profile is
/// deleted.
///
/// How it works. Creating (`CheckInputs`, the form's create button)
/// refuses a name that is empty once blanks are trimmed, or longer than
/// `kNameLimit` characters: the name field's background turns to
/// `inputValueInvalid` and `inputHint` says why. A good name creates the
/// profile (stored as typed), makes it the game controller's current
/// profile, puts `startCoins` into its wallet and opens the city map.
/// Starting a row does the same without creating. Entering the menu from
/// the garage's or the lines panel's map button (`showSelectMap`) opens the
/// map at once.
class Profiles : public Component {
public:
    /// At most this many profiles.
    static constexpr int kMostProfiles = 3;
    /// A name's most characters (UTF-8 characters, not bytes).
    static constexpr int kNameLimit = 16;
    static constexpr int kStartCoins = 10000;
    /// The prefab of a row.
    static constexpr const char* kRowPrefab = "UI/ProfileRow";

    GameProfiles* profiles = nullptr;
    std::vector<ObjectPtr<RectTransform>> uiList;
    ObjectPtr<GameObject> newProfileButton;
    /// Shown while no profile is stored: how to make the first.
    ObjectPtr<GameObject> emptyHint;
    /// Where the rows go, and their prefab (a content path).
    ObjectPtr<GameObject> rowsContent;
    std::string profilePrefab = kRowPrefab;
    int startCoins = kStartCoins;
    GameCitiesList* citiesList = nullptr;
    GameCity* selectedCity = nullptr;
    std::string selectedAvatar;
    ObjectPtr<InputField> profileName;
    ObjectPtr<GameObject> deleteConfirm;
    ObjectPtr<Button> deleteConfirmButton;
    ObjectPtr<Text> deleteConfirmText;
    ObjectPtr<Image> inputBg;
    std::string inputValueOk = "row";
    std::string inputValueInvalid = "row_invalid";
    /// Says why a name is refused ("" while it is good).
    ObjectPtr<Text> inputHint;
    ObjectPtr<GameObject> map;
    /// The list of rows and the creation form, one shown at a time.
    ObjectPtr<GameObject> listPanel;
    ObjectPtr<GameObject> formPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ActivateCity(GameCity* city);
    void ActivateAvatar(const std::string& avatar);
    void Refresh();
    /// The form's create button.
    void CheckInputs();
    void New();
    void RemoveProfile(const GameProfiles::GameProfile* profile);
    /// Opens the city map (the menu's map screen).
    void ShowMap();
    /// The entry that opens the form; the form's way back to the list.
    void OpenForm();
    void CloseForm();

    /// Why `name` cannot name a profile, or "" when it can.
    static std::string NameProblem(const std::string& name);
    /// The number of UTF-8 characters of `text`.
    static int Characters(const std::string& text);

private:
    EventConnections connections_;
};
