/*
 * Shows one city of a list as a card and lets the player page, buy or start it. Paging moves
 * `currentCity` and redraws through `ShowCity`, which reads level, ownership and coins afresh each
 * time. Buying is handed to the payment system, whose answer sets or clears `refused_` and
 * redraws. Starting stores the city in the game controller before it asks for the loading scene.
 */
#include "menus/SelectMap.h"

#include "core/GameController.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SpritesAtlas.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr glm::vec4 kPhotoColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGreyedColour{0.38f, 0.4f, 0.44f, 1.0f};

// Without a profile in play the level counts as 1, so a city with `levelReq` 1 still passes the
// level test.
int ProfileLevel() {
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    return profile ? profile->GetLevel() : 1;
}

void SetText(const ObjectPtr<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetLabel(Button* button, const std::string& label) {
    if (!button) return;
    if (Text* text = button->GetComponentInChildren<Text>()) text->SetText(label);
}

}  // namespace

void SelectMap::OnEnable() {
    selectBinding_.Bind(selectCityButton.Get(), this, &SelectMap::SelectCity);
    unlockBinding_.Bind(unlockButton.Get(), this, &SelectMap::UnlockCity);
    nextBinding_.Bind(nextButton.Get(), this, &SelectMap::NextCity);
    prevBinding_.Bind(prevButton.Get(), this, &SelectMap::PrevCity);
    // The balance or the profile may have changed while the map was away.
    connections_.Listen(OrvPaymentSystem::OnCoinChange, [this] { ShowCity(); });
    ShowCity();
}

// Undoes what `OnEnable` connected, so coin changes redraw the card only while the map is enabled.
void SelectMap::OnDisable() {
    selectBinding_.Unbind();
    unlockBinding_.Unbind();
    nextBinding_.Unbind();
    prevBinding_.Unbind();
    connections_.DisconnectAll();
}

void SelectMap::Start() {
    ShowCity();
}

int SelectMap::CityCount() const {
    return list ? static_cast<int>(list->cities.size()) : 0;
}

// `currentCity` is a public field, so its range is checked on each use. A missing list counts as 0
// cities and also ends in null, on which the callers do nothing.
GameCity* SelectMap::ShownCity() const {
    if (currentCity < 0 || currentCity >= CityCount()) return nullptr;
    return list->cities[static_cast<std::size_t>(currentCity)];
}

void SelectMap::NextCity() {
    if (CityCount() == 0) return;
    // Wraps past the end: with 3 cities, index 2 goes to 0.
    currentCity = currentCity + 1 >= CityCount() ? 0 : currentCity + 1;
    // A refusal belongs to the city it was given for, so paging drops it.
    refused_ = false;
    ShowCity();
}

void SelectMap::PrevCity() {
    if (CityCount() == 0) return;
    // Wraps before the start: with 3 cities, index 0 goes to 2.
    currentCity = currentCity <= 0 ? CityCount() - 1 : currentCity - 1;
    refused_ = false;
    ShowCity();
}

// The level is tested before ownership, so a city that is both too high and unbought names only
// the level. At a price of 500, a balance of 350 gives "150 more to go.", while 500 or more gives
// the plain request to buy. `SelectCity` takes the empty result as leave to start, so a new kind
// of lock must return some text here.
std::string SelectMap::LockReason(GameCity& city) {
    const int level = ProfileLevel();
    if (level < city.levelReq)
        return city.cityName + " is locked: it needs level " + std::to_string(city.levelReq) +
               " and you are on level " + std::to_string(level) +
               ". Drive lines to earn experience.";
    if (!city.IsOwned()) {
        const int coins = OrvPaymentSystem::getInstance().getCoins();
        if (coins < city.coinPrice)
            return city.cityName + " costs " + std::to_string(city.coinPrice) +
                   " coins and you have " + std::to_string(coins) + ": " +
                   std::to_string(city.coinPrice - coins) + " more to go.";
        return city.cityName + " is locked until you buy it for " + std::to_string(city.coinPrice) +
               " coins.";
    }
    return "";
}

void SelectMap::ShowCity() {
    GameCity* city = ShownCity();
    if (!city) return;
    SetText(cityName, city->cityName);
    if (Image* photo = cityPhoto.Get())
        photo->sprite = SpritesAtlas::GetInstance().GetSprite(kPhotosAtlas, city->photo);
    SetText(population, "<b>Population:</b> " + std::to_string(city->population));
    SetText(lines, "<b>lines:</b> " + std::to_string(city->linesNumber));
    SetText(busStops, "<b>bus stops:</b> " + std::to_string(city->busStops));
    SetText(levelNeeded, "<b>level needed:</b> " + std::to_string(city->levelReq));
    SetText(price, city->IsOwned() ? "<b>price:</b> owned"
                                   : "<b>price:</b> " + std::to_string(city->coinPrice) + " coins");
    // This must agree with `LockReason`, or the start button would show for a city that
    // `SelectCity` then refuses. On level 2, a city needing 3 shows a disabled unlock button, even
    // if owned. On level 3 and unowned, the button can be pressed even with too few coins, and the
    // purchase itself is then refused.
    const bool levelLocked = ProfileLevel() < city->levelReq;
    const bool owned = city->IsOwned();
    const bool open = !levelLocked && owned;
    SetShown(selectCityButton.Get(), open);
    SetShown(unlockButton.Get(), !open);
    if (Button* unlock = unlockButton.Get()) {
        unlock->interactable = !levelLocked;
        SetLabel(unlock, levelLocked
                             ? "LEVEL <b>" + std::to_string(city->levelReq) + "</b> REQUIRED"
                             : "UNLOCK FOR <b>" + std::to_string(city->coinPrice) + "</b>");
    }
    SetLabel(selectCityButton.Get(), "DRIVE IN " + city->shortName);
    if (GameObject* lock = cityLock.Get()) lock->SetActive(!open);
    if (Image* photo = cityPhoto.Get()) photo->color = open ? kPhotoColour : kGreyedColour;
    std::string reason = LockReason(*city);
    // The prefix is added only while a lock remains, so an open city keeps an empty text.
    if (refused_ && !reason.empty()) reason = "Not enough coins. " + reason;
    SetText(lockReason, reason);
}

void SelectMap::SelectCity() {
    GameCity* city = ShownCity();
    if (!city || !LockReason(*city).empty()) return;
    GameController* game = GameController::GetInstance();
    if (!game) return;
    game->currentCity = city;
    SceneManager::LoadScene(kLoadingScene);
}

void SelectMap::UnlockCity() {
    GameCity* city = ShownCity();
    // The coin balance is not compared here: a shortfall is for the payment system to refuse,
    // which leads to `purchaseFailed`.
    if (!city || city->IsOwned() || ProfileLevel() < city->levelReq) return;
    OrvPaymentSystem::getInstance().buyItem(city, 1, gameObject());
}

void SelectMap::purchaseSuccessful() {
    refused_ = false;
    // The unlock is recorded for the city shown at this moment, so the answer has to come before
    // the player pages on.
    if (GameCity* city = ShownCity()) city->setProfileUnlocked(true);
    OrvPlayerPrefs::Save();
    ShowCity();
}

void SelectMap::purchaseFailed() {
    refused_ = true;
    ShowCity();
}
