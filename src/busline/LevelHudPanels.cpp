/*
 * Builds the level mode's panels hidden on the canvas and stores their parts in the controller's
 * fields. Positions inside a panel run from its lower left corner to the centre of the element.
 * The three end cards share one layout; a press on one of their buttons hides the card and then
 * calls the game controller, looked up at that moment.
 */
#include "busline/LevelHudPanels.h"

#include <functional>
#include <string>

#include "busline/GameUIController.h"
#include "busline/StarAnimation.h"
#include "core/GameController.h"
#include "menus/art/PanelKit.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kit = PanelKit;

constexpr glm::vec2 kLevelPanel{300.0f, 44.0f};
constexpr glm::vec2 kModeTag{200.0f, 32.0f};
constexpr glm::vec2 kBanner{420.0f, 60.0f};
constexpr glm::vec2 kEndCard{480.0f, 300.0f};
/// The warning's slot: where the HUD's incident notices show, its top edge
/// below the stop notices.
constexpr float kBannerTop = -154.0f;

// The page must hold a child named "Card", as those made by `Kit::Modal` do: Find's result is
// dereferenced here.
Transform& CardOf(GameObject& page) {
    return *page.transform().Find("Card");
}

/// A glass banner with a glyph and bold words, hidden.
GameObject* Banner(Transform& canvas, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& icon, const std::string& words) {
    GameObject* banner = Kit::Pinned(canvas, name, anchor, offset, size);
    Transform& t = banner->transform();
    Kit::Glass(t, "Glass", size * 0.5f, size, true);
    // The glyph is a square 8 units clear of the top and bottom: on a 70 high banner it is 54 wide
    // and spans 9 to 63, so the label, which starts at 74, clears it.
    Kit::Icon(t, "Icon", {36.0f, size.y * 0.5f}, {size.y - 16.0f, size.y - 16.0f}, icon);
    Text* text = Kit::Label(t, "Text", {size.x * 0.5f + 24.0f, size.y * 0.5f},
                            {size.x - 100.0f, size.y - 12.0f}, words, 22);
    text->fontStyle = FontStyle::Bold;
    banner->SetActive(false);
    return banner;
}

/// An end card: its glyph and title, a line of words, and two buttons.
struct EndCard {
    GameObject* page = nullptr;
    Text* title = nullptr;
    Text* words = nullptr;
    Button* first = nullptr;
    Button* second = nullptr;
};

// Lays out one end card and leaves it hidden, with its words empty and its buttons unbound for the
// caller to finish.
EndCard Card(Transform& canvas, const std::string& name, const std::string& icon,
             const std::string& title, const std::string& firstLabel,
             const std::string& firstIcon) {
    EndCard c;
    c.page = Kit::Modal(canvas, name, kEndCard);
    c.page->SetActive(false);
    Transform& card = CardOf(*c.page);
    Kit::Icon(card, "TitleIcon", {52.0f, kEndCard.y - 46.0f}, {44.0f, 44.0f}, icon);
    c.title = Kit::Label(card, "Title", {kEndCard.x * 0.5f, kEndCard.y - 46.0f},
                         {kEndCard.x - 170.0f, 50.0f}, title, Kit::kTitleSize);
    c.title->fontStyle = FontStyle::Bold;
    c.words =
        Kit::Label(card, "Words", {kEndCard.x * 0.5f, 150.0f}, {kEndCard.x - 60.0f, 80.0f}, "", 19);
    c.first = Kit::PushButton(card, "First", {130.0f, 56.0f}, {210.0f, 56.0f}, firstLabel,
                              "button_go", firstIcon);
    // The buttons differ in width: the first spans 25 to 235, this one 255 to 445, 20 apart on the
    // 480 wide card.
    c.second = Kit::PushButton(card, "Restart", {350.0f, 56.0f}, {190.0f, 56.0f}, "Restart",
                               "button", "icon_restart");
    return c;
}

/// Binds `button` to a level operation of the game controller, closing
/// `page` first.
void OnPress(Button& button, GameObject& page, std::function<void(GameController&)> operation) {
    // The handler outlives this call, so it holds an object pointer to the page and its own copy
    // of the operation.
    ObjectPtr<GameObject> shown = &page;
    button.onClick.AddListener([shown, operation] {
        // Hidden before the operation runs: if the operation brings the same page up again, hiding
        // it afterwards would undo that.
        if (GameObject* p = shown.Get()) p->SetActive(false);
        if (GameController* game = GameController::GetInstance()) operation(*game);
    });
}

}  // namespace

void LevelHudPanels::Build(Transform& canvas, GameUIController& controller) {
    // Lives until Build returns, so it spans all three builders and the fields they fill after
    // adding a component, such as a star animation's image.
    AwakeDeferral deferral;
    BuildLevelPanel(canvas, controller);
    BuildBanners(canvas, controller);
    // Built last so that the modal cards lie over the level panel and the banners.
    BuildEndPanels(canvas, controller);
}

void LevelHudPanels::BuildLevelPanel(Transform& canvas, GameUIController& c) {
    // Hangs from the top edge, 4 to 48 units down at 44 high; the mode tag below it takes 52 to
    // 84.
    GameObject* panel = Kit::Pinned(canvas, "LevelPanel", {0.5f, 1.0f}, {0.0f, -4.0f}, kLevelPanel);
    Transform& t = panel->transform();
    Kit::Glass(t, "Glass", kLevelPanel * 0.5f, kLevelPanel, true);
    c.uiTimer = Kit::Label(t, "Timer", {72.0f, 22.0f}, {110.0f, 36.0f}, "00:00", 24);
    c.uiTimer->fontStyle = FontStyle::Bold;
    c.uiTimer->color = GameUIController::kTimerColour;
    GameObject* row = Kit::Element(t, "Stars", {212.0f, 22.0f}, {150.0f, 40.0f});
    for (int i = 0; i < GameUIController::kStars; ++i) {
        // Each star takes a 50 wide slot, with centres at 25, 75 and 125; the 150 wide row has
        // room for three.
        Image* star = Kit::Icon(row->transform(), "Star" + std::to_string(i + 1),
                                {25.0f + 50.0f * static_cast<float>(i), 20.0f}, {36.0f, 36.0f},
                                StarAnimation::kLitSprite);
        const auto index = static_cast<std::size_t>(i);
        c.stars[index] = star->gameObject();
        auto* animation = star->gameObject()->AddComponent<StarAnimation>();
        animation->image = star;
        c.starAnimations[index] = animation;
    }
    c.starsWrapper = row;
    c.levelPanel = panel;
    // Shown while a level is played: the bus game has none.
    panel->SetActive(false);
    GameObject* mode = Kit::Pinned(canvas, "ModePanel", {0.5f, 1.0f}, {0.0f, -52.0f}, kModeTag);
    Kit::Glass(mode->transform(), "Glass", kModeTag * 0.5f, kModeTag, true);
    Kit::Caption(mode->transform(), "Text", kModeTag * 0.5f, kModeTag - glm::vec2(16.0f, 6.0f),
                 "LEVEL MODE");
    mode->SetActive(false);
    c.modePanel = mode;
}

void LevelHudPanels::BuildBanners(Transform& canvas, GameUIController& c) {
    c.onPositionPanel = Banner(canvas, "OnPositionPanel", {0.5f, 0.5f}, {0.0f, 90.0f},
                               {380.0f, 70.0f}, "icon_tick", "On position!");
    // The "+3 s" is fixed text: nothing here reads the penalty, so a change to one needs a change
    // to the other.
    c.redLight = Banner(canvas, "RedLightWarning", {0.5f, 1.0f}, {0.0f, kBannerTop}, kBanner,
                        "icon_light", "Red light! +3 s");
}

void LevelHudPanels::BuildEndPanels(Transform& canvas, GameUIController& c) {
    EndCard end = Card(canvas, "EndPanel", "icon_star", "Level complete", "Next", "icon_play");
    // The stars meant are those of the level panel at the top edge; the card builds none of its
    // own, so the sentence depends on that panel's place.
    end.words->SetText("The stars above show how well you did.");
    c.endPanel = end.page;
    c.endTitle = end.title;
    OnPress(*end.first, *end.page, [](GameController& game) { game.nextLevel(); });
    OnPress(*end.second, *end.page, [](GameController& game) { game.restartGame(); });

    EndCard time = Card(canvas, "LostTimePanel", "icon_time", "Time is up", "+10 s", "icon_play");
    // The ten seconds stand here and on the button as plain text; the time really given is up to
    // `resumeFromTime`.
    time.words->SetText("Carry on with ten seconds more, or start the level again.");
    c.lostTimePanel = time.page;
    OnPress(*time.first, *time.page, [](GameController& game) { game.resumeFromTime(); });
    OnPress(*time.second, *time.page, [](GameController& game) { game.restartGame(); });

    EndCard crash = Card(canvas, "LostCollisionPanel", "icon_crash", "Too many collisions",
                         "Carry on", "icon_play");
    c.lostCollisionPanel = crash.page;
    // No words are set here, so the line stays blank until something writes through this field.
    c.collisionsText = crash.words;
    OnPress(*crash.first, *crash.page, [](GameController& game) { game.resumeFromCollision(); });
    OnPress(*crash.second, *crash.page, [](GameController& game) { game.restartGame(); });
}
