#pragma once
#include <string>

#include "persistence/ButtonBinding.h"
#include "persistence/PurchaseReceiver.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class CitiesList;
class GameCity;
class Image;
class Text;

/// The city map: the player pages through the cities of the `CitiesList`
/// (`NextCity`, `PrevCity`, wrapping round), sees each city's card (photo,
/// name, population, lines, stops, the level it needs and its price) and
/// starts the city shown (`SelectCity`: the game controller's city, then
/// the loading scene "PreGame").
///
/// A city is open to the profile when its level (`GetLevel`) reaches the
/// city's `levelReq` and the profile owns it (its shop item is owned, or it
/// was bought for this profile). Below the level, the unlock button reads
/// "LEVEL <b>n</b> REQUIRED" and cannot be pressed, the photo is greyed and
/// `lockReason` says what to do; with the level but not owned, the button
/// buys the city with coins (`UnlockCity`, the wallet answering
/// `purchaseSuccessful` or `purchaseFailed`), and too few coins are told
/// in `lockReason` with what is missing.
class SelectMap : public Component, public PurchaseReceiver {
public:
    static constexpr const char* kLoadingScene = "PreGame";
    static constexpr const char* kPhotosAtlas = "CitiesPhotos";

    CitiesList* list = nullptr;
    int currentCity = 0;
    ObjectPtr<Image> cityPhoto;
    ObjectPtr<Text> cityName;
    ObjectPtr<Text> population;
    ObjectPtr<Text> lines;
    ObjectPtr<Text> busStops;
    ObjectPtr<Button> selectCityButton;
    ObjectPtr<Button> unlockButton;
    /// The level a city needs and its price, shown on the card; why the
    /// shown city cannot be started yet ("" when it can).
    ObjectPtr<Text> levelNeeded;
    ObjectPtr<Text> price;
    ObjectPtr<Text> lockReason;
    /// Shown over a city that cannot be started yet (its photo greyed).
    ObjectPtr<GameObject> cityLock;
    ObjectPtr<Button> nextButton;
    ObjectPtr<Button> prevButton;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void NextCity();
    void PrevCity();
    void ShowCity();
    void SelectCity();
    void UnlockCity();
    void purchaseSuccessful() override;
    void purchaseFailed() override;

    /// The city shown, or null with an empty list.
    GameCity* ShownCity() const;
    /// Why the current profile cannot start `city` yet, or "".
    static std::string LockReason(GameCity& city);
    /// The cities to page through.
    int CityCount() const;

private:
    ButtonBinding<SelectMap> selectBinding_;
    ButtonBinding<SelectMap> unlockBinding_;
    ButtonBinding<SelectMap> nextBinding_;
    ButtonBinding<SelectMap> prevBinding_;
    EventConnections connections_;
    bool refused_ = false;
};
