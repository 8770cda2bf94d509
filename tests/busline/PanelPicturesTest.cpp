// Every picture the game's panels name exists: the lines panel with its
// rows and lock notes, the stop panel, the HUD, the ticket desk mid-sale
// and both result pages, as the game builds them from its content.
#include "busline/CashDeskContent.h"
#include "busline/CashDeskPrefab.h"
#include "busline/HudTheme.h"
#include "busline/LineTestSupport.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/UICash.h"
#include "menus/art/GameSprites.h"
#include "persistence/SpritesAtlas.h"
#include "platform/ui/Image.h"

namespace {

class PanelPicturesTest : public LineUITest {
protected:
    void TearDown() override {
        SpritesAtlas::ResetInstance();
        SingleTruck::ClearLoaded();
        LineUITest::TearDown();
    }

    /// Sprites named by any picture under the canvas that neither the
    /// game's picture set nor a content atlas holds.
    std::vector<std::string> Missing() const {
        std::vector<std::string> missing;
        for (const Image* image : canvas->GetComponentsInChildren<Image>(true)) {
            const std::string& sprite = image->sprite;
            if (sprite.empty()) continue;
            const std::size_t slash = sprite.find('/');
            const bool found =
                slash == std::string::npos
                    ? GameSprites::Has(sprite)
                    : !SpritesAtlas::GetInstance()
                           .GetSprite(sprite.substr(0, slash), sprite.substr(slash + 1))
                           .empty();
            if (!found) missing.push_back(image->gameObject()->name + ": " + sprite);
        }
        return missing;
    }
    std::string Listed(const std::vector<std::string>& names) const {
        std::string text;
        for (const std::string& n : names)
            text += "  " + n + "\n";
        return text;
    }
};

TEST_F(PanelPicturesTest, EveryPanelTheContentBuildsNamesOnlyPicturesTheGameHas) {
    AddStop("Depot", true);
    AddStop("Elm", false);
    AddStop("Oak", false);
    BusLine& line = BuildLine({900.0f, 400.0f, 700.0f});
    line.passengersReq = 8;
    game.truck.passengersNumber = 6;
    // The garage's bus that fits, with its render from the content.
    SingleTruck* bigger = SingleTruck::Load("catalogue/trucks/bus2");
    ASSERT_NE(bigger, nullptr);
    LinePanels::Hud hud = LinePanels::BuildHud(canvas->transform());
    hud.lines->garageBuses = {bigger};
    std::string error;
    const std::optional<CashDeskContent> content =
        CashDeskContent::Load(CashDeskContent::kDefaultPath, error);
    ASSERT_TRUE(content) << error;
    UICash* desk = CashDeskPrefab::Build(*content, &canvas->transform())->GetComponent<UICash>();

    GameEvents* events = GameEvents::GetInstance();
    events->VehicleSelected(game.bus);
    engine->RunFor(0.2f);
    events->BusLineFocus(&line);
    EXPECT_EQ(hud.lines->vehicleImage->sprite, "VehicleRenders/bus2");
    events->VehicleEnterBusStop(game.bus);
    events->PassengersEnterEnd(&line);
    for (int i = 0; i < desk->mNormalTicketsOrdered; ++i)
        desk->SellTicket(true);
    for (int i = 0; i < desk->mHalfPricesTicketsOrdered; ++i)
        desk->SellTicket(false);
    for (const UICash::Money& piece : desk->money)
        desk->AddChange(piece.value);
    events->BusLineFinish(&line);
    engine->RunFor(5.0f);
    hud.mission->Tasks();
    engine->RunFor(5.0f);
    // What the theme adds to plain pictures is in the set too.
    HudTheme::Apply(canvas->transform());
    const std::vector<std::string> missing = Missing();
    EXPECT_TRUE(missing.empty()) << "pictures without a sprite:\n" << Listed(missing);
}

TEST_F(PanelPicturesTest, APictureNamedOutsideTheSetIsCaught) {
    GameObject* card = GameObject::Create("Card", canvas->transform());
    card->AddComponent<Image>()->sprite = "ticket_normal";
    GameObject* unknown = GameObject::Create("Unknown", canvas->transform());
    unknown->AddComponent<Image>()->sprite = "note_3";
    GameObject* render = GameObject::Create("Render", canvas->transform());
    render->AddComponent<Image>()->sprite = "VehicleRenders/bus99";
    const std::vector<std::string> missing = Missing();
    EXPECT_EQ(missing,
              (std::vector<std::string>{"Unknown: note_3", "Render: VehicleRenders/bus99"}));
}

}  // namespace
