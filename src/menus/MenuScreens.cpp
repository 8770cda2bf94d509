/*
 * Builds the menu canvas in code and wires its parts together. Build makes the canvas, the
 * profiles screen with its list and form, the delete dialog and the map screen; the helpers fill
 * these and store the widgets in Profiles and SelectMap, which hold them from then on. A component
 * therefore has to exist before the helper that writes into it runs. The form, the dialog and the
 * map are switched off once filled, which leaves the list showing. The focus comes last, as it
 * takes pointers into the finished screens.
 */
#include "menus/MenuScreens.h"

#include <string_view>

#include "menus/CoinsValue.h"
#include "menus/NewProfile.h"
#include "menus/ProfileButton.h"
#include "menus/Profiles.h"
#include "menus/SelectMap.h"
#include "menus/SingleAvatar.h"
#include "menus/UIFocus.h"
#include "menus/UIMenu.h"
#include "menus/art/AvatarArt.h"
#include "menus/art/GameSprites.h"
#include "menus/art/PanelKit.h"
#include "persistence/CitiesList.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kit = PanelKit;

constexpr int kUiLayer = 5;
constexpr glm::vec2 kRowSize{620.0f, 84.0f};
constexpr glm::vec4 kBackdropTop{0.1f, 0.16f, 0.26f, 1.0f};
// An alpha of 0.6 keeps the screen behind the delete dialog visible, only darker.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

// Stretched over its parent, so nested screens share the canvas's coordinates and their contents
// can be placed as if directly on it.
GameObject* Screen(Transform& parent, const char* name) {
    GameObject* screen = GameObject::Create(name, parent);
    screen->AddComponent<RectTransform>()->Stretch();
    return screen;
}

Text* Title(Transform& parent, const char* name, glm::vec2 centre, const std::string& text) {
    Text* title = Kit::Label(parent, name, centre, {900.0f, 50.0f}, text, Kit::kTitleSize);
    title->fontStyle = FontStyle::Bold;
    return title;
}

// The factory behind Profiles::kRowPrefab, with or without a parent. The texts start blank and the
// avatar as face 1; ProfileButton gets pointers to the widgets that differ from profile to
// profile.
GameObject* BuildProfileRow(std::string_view, Transform* parent) {
    // Lives until the function returns, so the deferral covers each component added and each field
    // set below.
    AwakeDeferral deferral;
    GameObject* row =
        parent ? GameObject::Create("ProfileRow", *parent) : GameObject::Create("ProfileRow");
    // Anchored to the middle of the parent's top edge with no offset; kRowSize alone gives the
    // size.
    row->AddComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {}, kRowSize);
    Transform& t = row->transform();
    // Half of kRowSize is {310, 42}, the row's centre, since children are placed from its lower
    // left corner. The avatar, the coin and the remove button sit on the same middle line, y 42.
    Image* frame = Kit::Frame(t, "Frame", kRowSize * 0.5f, kRowSize, "row");
    // The frame is the button's graphic and has to take raycasts, or a click on the row's
    // background would miss the button.
    frame->raycastTarget = true;
    auto* button = row->AddComponent<Button>();
    button->targetGraphic = frame;
    auto* profile = row->AddComponent<ProfileButton>();
    profile->avatar = Kit::Icon(t, "Avatar", {50.0f, 42.0f}, {66.0f, 66.0f}, AvatarArt::Name(1));
    // The name spans x 100 to 400 (250 plus or minus 150), between the avatar, which ends at 83,
    // and the coin, which begins at 417. A wider name needs those moved too.
    profile->profileName =
        Kit::Label(t, "Name", {250.0f, 54.0f}, {300.0f, 30.0f}, "", 24, TextAnchor::MiddleLeft);
    profile->profileName->fontStyle = FontStyle::Bold;
    profile->level =
        Kit::Label(t, "Level", {250.0f, 24.0f}, {300.0f, 24.0f}, "", 17, TextAnchor::MiddleLeft);
    profile->level->color = Kit::kCaptionColour;
    Kit::Icon(t, "Coin", {432.0f, 42.0f}, {30.0f, 30.0f}, "icon_coin");
    profile->totalCoins =
        Kit::Value(t, "Coins", {490.0f, 42.0f}, {90.0f, 30.0f}, 22, TextAnchor::MiddleLeft);
    profile->removeButton =
        Kit::PushButton(t, "Remove", {578.0f, 42.0f}, {62.0f, 56.0f}, "X", "button_stop");
    return row;
}

// Makes the name field and leaves two handles in Profiles: the field itself and its background
// image, whose sprite can then be swapped from there.
InputField* NameField(Transform& parent, Profiles& profiles) {
    GameObject* object = Kit::Element(parent, "NameField", {640.0f, 430.0f}, {520.0f, 64.0f});
    Image* background = object->AddComponent<Image>();
    // Read from the Profiles component, which must therefore exist before the form is built.
    background->sprite = profiles.inputValueOk;
    background->type = Image::Type::Sliced;
    auto* field = object->AddComponent<InputField>();
    field->targetGraphic = background;
    field->characterLimit = Profiles::kNameLimit;
    // The text box is centred in the 520 by 64 field and leaves 15 units free at the sides, 7
    // above and below. The placeholder uses the same box, so typed text appears exactly where the
    // prompt stood.
    field->textComponent = Kit::Label(object->transform(), "Text", {260.0f, 32.0f}, {490.0f, 50.0f},
                                      "", 26, TextAnchor::MiddleLeft);
    Text* placeholder = Kit::Label(object->transform(), "Placeholder", {260.0f, 32.0f},
                                   {490.0f, 50.0f}, "Type your name", 24, TextAnchor::MiddleLeft);
    placeholder->color = Kit::kDimColour;
    field->placeholder = placeholder;
    profiles.inputBg = background;
    profiles.profileName = field;
    return field;
}

// Fills the creation form and hands the field and the hint to Profiles. The panel goes first, as
// later children are drawn over earlier ones.
void BuildForm(GameObject& form, Profiles& profiles) {
    Transform& t = form.transform();
    Kit::Frame(t, "Panel", {640.0f, 340.0f}, {760.0f, 470.0f});
    Title(t, "Title", {640.0f, 535.0f}, "New profile");
    Kit::Caption(t, "NameCaption", {640.0f, 480.0f}, {520.0f, 24.0f}, "DRIVER'S NAME");
    InputField* field = NameField(t, profiles);
    profiles.inputHint = Kit::Label(t, "Hint", {640.0f, 380.0f}, {700.0f, 28.0f}, "", 18);
    profiles.inputHint->color = {1.0f, 0.55f, 0.5f, 1.0f};
    Kit::Caption(t, "AvatarCaption", {640.0f, 345.0f}, {520.0f, 24.0f}, "CHOOSE A FACE");
    for (int i = 0; i < AvatarArt::kCount; ++i) {
        // 2.5 is the middle index of six faces: i = 0 gives x 390 and i = 5 gives 890, even around
        // 640. Another count needs (count - 1) / 2 here to stay centred.
        const glm::vec2 centre{640.0f + (static_cast<float>(i) - 2.5f) * 100.0f, 280.0f};
        // Object and art names count from 1 while the loop counts from 0, so i = 0 makes "Avatar1"
        // with AvatarArt::Name(1).
        GameObject* cell =
            Kit::Element(t, "Avatar" + std::to_string(i + 1), centre, {88.0f, 88.0f});
        Image* mark = cell->AddComponent<Image>();
        mark->sprite = "row";
        mark->type = Image::Type::Sliced;
        auto* button = cell->AddComponent<Button>();
        button->targetGraphic = mark;
        Image* chosen =
            Kit::Frame(cell->transform(), "Chosen", {44.0f, 44.0f}, {88.0f, 88.0f}, "row_active");
        // The mark's visibility and isActive below use the same test and must agree: the first
        // face starts both marked and chosen, the others neither.
        chosen->gameObject()->SetActive(i == 0);
        auto* avatar = cell->AddComponent<SingleAvatar>();
        avatar->avatar = Kit::Icon(cell->transform(), "Face", {44.0f, 44.0f}, {76.0f, 76.0f},
                                   AvatarArt::Name(i + 1));
        avatar->activeMark = chosen->gameObject();
        avatar->isActive = i == 0;
    }
    Button* create =
        Kit::PushButton(t, "Create", {760.0f, 165.0f}, {260.0f, 64.0f}, "Create", "button_go");
    create->onClick.Add(&profiles, &Profiles::CheckInputs);
    Button* back =
        Kit::PushButton(t, "Back", {500.0f, 165.0f}, {220.0f, 64.0f}, "Back", "button_plain");
    back->onClick.Add(&profiles, &Profiles::CloseForm);
    // The input is assigned after the component is added. NewProfile::OnEnable skips a field it
    // doesn't have, so an enable before the assignment does no harm, and later ones clear and
    // focus the field.
    auto* newProfile = form.AddComponent<NewProfile>();
    newProfile->input = field;
    newProfile->createButton = create->gameObject();
}

// Fills the list screen. The rows container stays empty here; Profiles receives it along with the
// hint for an empty list and the button that opens the form.
void BuildList(GameObject& list, Profiles& profiles) {
    Transform& t = list.transform();
    Kit::Frame(t, "Panel", {640.0f, 330.0f}, {760.0f, 470.0f});
    Title(t, "Title", {640.0f, 525.0f}, "Choose your profile");
    // As wide as a row and 300 high, which holds three rows of 84 (252) in full, but not a fourth.
    GameObject* rows = Kit::Element(t, "Rows", {640.0f, 340.0f}, {kRowSize.x, 300.0f});
    profiles.rowsContent = rows;
    Text* empty = Kit::Label(t, "Empty", {640.0f, 360.0f}, {600.0f, 60.0f},
                             "No driver yet.\nPress New profile to make the first one.", 22);
    empty->color = Kit::kCaptionColour;
    profiles.emptyHint = empty->gameObject();
    Button* add = Kit::PushButton(t, "NewProfile", {640.0f, 150.0f}, {340.0f, 64.0f}, "New profile",
                                  "button_go");
    add->onClick.Add(&profiles, &Profiles::OpenForm);
    profiles.newProfileButton = add->gameObject();
    Kit::Caption(t, "Limit", {640.0f, 108.0f}, {600.0f, 22.0f},
                 "UP TO " + std::to_string(Profiles::kMostProfiles) + " PROFILES");
}

// Builds the delete dialog, hidden, on a dimmed cover. The question's text is blank and Delete has
// no listener yet: Profiles gets both widgets, because they depend on the profile in question.
// Keep needs no such knowledge and is bound here.
GameObject* BuildConfirm(Transform& parent, Profiles& profiles) {
    GameObject* dialog = Kit::Cover(parent, "DeleteConfirm", kDim)->gameObject();
    Transform& t = dialog->transform();
    Kit::Frame(t, "Panel", {640.0f, 360.0f}, {640.0f, 300.0f});
    Title(t, "Title", {640.0f, 470.0f}, "Delete the profile?");
    profiles.deleteConfirmText = Kit::Label(t, "Text", {640.0f, 385.0f}, {580.0f, 90.0f}, "");
    profiles.deleteConfirmButton =
        Kit::PushButton(t, "Delete", {760.0f, 275.0f}, {220.0f, 64.0f}, "Delete", "button_stop");
    Button* keep =
        Kit::PushButton(t, "Keep", {520.0f, 275.0f}, {220.0f, 64.0f}, "Keep it", "button_plain");
    // The listener holds an ObjectPtr and looks the dialog up at each press, so it does nothing
    // once the dialog is gone.
    keep->onClick.AddListener([dialog = ObjectPtr<GameObject>(dialog)] {
        if (GameObject* shown = dialog.Get()) shown->SetActive(false);
    });
    dialog->SetActive(false);
    profiles.deleteConfirm = dialog;
    return dialog;
}

// Fills the map screen and stores its widgets in SelectMap, which is added early so that each can
// be assigned as it is made. The menu is needed just for the button back to the profiles.
SelectMap* BuildMap(GameObject& screen, UIMenu& menu) {
    Transform& t = screen.transform();
    Kit::Frame(t, "Panel", {640.0f, 350.0f}, {1120.0f, 560.0f});
    auto* map = screen.AddComponent<SelectMap>();
    map->list = CitiesList::Load();
    Title(t, "Title", {640.0f, 595.0f}, "Choose a city");
    Kit::Frame(t, "PhotoFrame", {420.0f, 350.0f}, {560.0f, 360.0f}, "tray");
    map->cityPhoto = Kit::Picture(t, "Photo", {420.0f, 350.0f}, {540.0f, 340.0f});
    map->cityPhoto->raycastTarget = false;
    // Shares the photo's centre and is made after it, so the lock is drawn on top.
    map->cityLock =
        Kit::Icon(t, "Lock", {420.0f, 350.0f}, {110.0f, 110.0f}, "icon_lock")->gameObject();
    map->prevButton = Kit::PushButton(t, "Prev", {105.0f, 350.0f}, {60.0f, 120.0f}, "<");
    map->nextButton = Kit::PushButton(t, "Next", {735.0f, 350.0f}, {60.0f, 120.0f}, ">");
    map->cityName = Kit::Label(t, "Name", {960.0f, 505.0f}, {360.0f, 46.0f}, "", 32);
    map->cityName->fontStyle = FontStyle::Bold;
    const auto figure = [&t](const char* name, float y) {
        return Kit::Label(t, name, {960.0f, y}, {360.0f, 30.0f}, "", 21, TextAnchor::MiddleLeft);
    };
    map->population = figure("Population", 450.0f);
    map->lines = figure("Lines", 416.0f);
    map->busStops = figure("Stops", 382.0f);
    map->levelNeeded = figure("LevelNeeded", 348.0f);
    map->price = figure("Price", 314.0f);
    map->lockReason = Kit::Label(t, "Why", {960.0f, 245.0f}, {360.0f, 90.0f}, "", 17);
    map->lockReason->color = {1.0f, 0.78f, 0.5f, 1.0f};
    // Drive and Unlock have the same place and size, so just one of them should be shown at a
    // time; SelectMap holds both.
    map->selectCityButton =
        Kit::PushButton(t, "Drive", {960.0f, 160.0f}, {340.0f, 70.0f}, "DRIVE", "button_go");
    map->unlockButton = Kit::PushButton(t, "Unlock", {960.0f, 160.0f}, {340.0f, 70.0f}, "UNLOCK",
                                        "button", "icon_coin");
    Button* back = Kit::PushButton(t, "Profiles", {230.0f, 110.0f}, {260.0f, 56.0f}, "Profiles",
                                   "button_plain");
    back->onClick.Add(&menu, &UIMenu::ShowProfiles);
    Kit::Icon(t, "Coin", {560.0f, 110.0f}, {34.0f, 34.0f}, "icon_coin");
    auto* coins = Kit::Element(t, "Balance", {650.0f, 110.0f}, {140.0f, 40.0f});
    Text* balance = coins->AddComponent<Text>();
    balance->fontSize = Kit::kValueSize;
    balance->fontStyle = FontStyle::Bold;
    balance->color = Kit::kValueColour;
    balance->alignment = TextAnchor::MiddleLeft;
    balance->raycastTarget = false;
    coins->AddComponent<CoinsValue>()->coinValue = balance;
    return map;
}

}  // namespace

// Kept apart from Build, so the row prefab can be registered without building the menu.
void MenuScreens::RegisterPrefabs() {
    Resources::RegisterPrefab(Profiles::kRowPrefab, BuildProfileRow);
}

MenuScreens::Built MenuScreens::Build() {
    // Comes before the first widget, since the widgets below refer to sprites by name.
    GameSprites::Install();
    RegisterPrefabs();
    Built built;
    GameObject* canvas = GameObject::Create(UIMenu::kObjectName);
    canvas->layer = kUiLayer;
    canvas->AddComponent<Canvas>();
    Transform& root = canvas->transform();
    // The first child of the canvas, so the rest is drawn over it.
    Kit::Cover(root, "Backdrop", kBackdropTop);
    Kit::Icon(root, "Logo", {150.0f, 660.0f}, {70.0f, 70.0f}, "icon_bus");
    Kit::Label(root, "Game", {290.0f, 660.0f}, {220.0f, 50.0f}, "citybus", 34,
               TextAnchor::MiddleLeft)
        ->fontStyle = FontStyle::Bold;
    Kit::Caption(root, "Keys", {640.0f, 24.0f}, {620.0f, 24.0f},
                 "ARROWS / D-PAD MOVE - ENTER / A PRESS - ESC / B BACK");

    // Needed before the screens, because BuildMap binds its Profiles button to the menu; the two
    // screens are assigned to it further down.
    built.menu = canvas->AddComponent<UIMenu>();
    GameObject* profilesScreen = Screen(root, "ProfilesScreen");
    GameObject* list = Screen(profilesScreen->transform(), "List");
    GameObject* form = Screen(profilesScreen->transform(), "Form");
    // BuildList, BuildForm and BuildConfirm write into this component, so it has to be added
    // before they run.
    built.profiles = profilesScreen->AddComponent<Profiles>();
    built.profiles->listPanel = list;
    built.profiles->formPanel = form;
    BuildList(*list, *built.profiles);
    BuildForm(*form, *built.profiles);
    form->SetActive(false);
    GameObject* confirm = BuildConfirm(root, *built.profiles);

    GameObject* mapScreen = Screen(root, "MapScreen");
    built.map = BuildMap(*mapScreen, *built.menu);
    mapScreen->SetActive(false);
    built.profiles->map = mapScreen;
    built.menu->profileSelection = profilesScreen;
    built.menu->mapSelection = mapScreen;

    built.focus = canvas->AddComponent<UIFocus>();
    // From front to back: the dialog lies over the form and the list. The back handler below gives
    // the dialog and the form the same precedence.
    built.focus->layers = {confirm, form, list, mapScreen};
    // A dialog's focus starts on keeping the profile, the map's on driving.
    Transform* keep = confirm->transform().Find("Keep");
    // The dialog's button is found by its object name, so renaming "Keep" in BuildConfirm would
    // leave a null entry here.
    built.focus->firstChoices = {keep ? keep->gameObject()->GetComponent<Button>() : nullptr,
                                 built.map->selectCityButton.Get(), built.map->unlockButton.Get()};
    // Made after the screens and the dialog, so the ring is drawn over whichever of them is shown.
    Image* ring = Kit::Frame(root, "Focus", {0.0f, 0.0f}, {10.0f, 10.0f}, "focus");
    built.focus->ring = ring;
    UIMenu* menu = built.menu;
    Profiles* profiles = built.profiles;
    // Back undoes one layer at a time: an open dialog, else an open form, else it goes to the
    // menu. The dialog is tested first because it lies in front; the other way round, a form would
    // close underneath it.
    built.focus->onBack.AddListener([menu, profiles, confirm = ObjectPtr<GameObject>(confirm),
                                     form = ObjectPtr<GameObject>(form)] {
        if (GameObject* dialog = confirm.Get(); dialog && dialog->activeSelf()) {
            dialog->SetActive(false);
        } else if (GameObject* shown = form.Get(); shown && shown->activeSelf()) {
            // Goes through Profiles, like the form's own Back button, so both ways of leaving the
            // form behave alike.
            profiles->CloseForm();
        } else {
            menu->Back();
        }
    });
    return built;
}
