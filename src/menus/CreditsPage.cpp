/*
 * Builds the Credits page from code, top to bottom: project line, link buttons, caption, then the
 * library table. Build adds the Credits component first, copies the asset's links into it and
 * hands it to AddLinks, whose buttons call its open methods. AddLibraries lays out one row per
 * library. If the asset can't be loaded, the page still gets its title label, buttons and caption,
 * but no project text or table.
 */
#include "menus/CreditsPage.h"

#include <optional>
#include <string>

#include "menus/CreditsData.h"
#include "menus/art/PanelKit.h"
#include "menus/detail/OptionsKit.h"
#include "menus/ui/Credits.h"
#include "menus/ui/UIButton.h"
#include "menus/ui/UIText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Localize.h"
#include "platform/ui/RectTransform.h"

namespace CreditsPage {

namespace {

constexpr int kRowsPerColumn = 8;
constexpr float kRowHeight = 34.0f;
constexpr float kColumnWidth = 500.0f;
constexpr glm::vec2 kLinkSize{230.0f, 46.0f};

// The four buttons differ only in name, text key and the Credits method they call, so a table of
// member pointers feeds one loop.
void AddLinks(Transform& page, Credits& credits, float y) {
    ObjectPtr<Credits> links = &credits;
    const struct {
        const char* name;
        const char* key;
        void (Credits::*open)();
    } kLinks[] = {
        {"HomePage", "Credits/HomePage", &Credits::OpenHomePage},
        {"DevPage", "Credits/DevPage", &Credits::OpenDevPage},
        {"Rate", "Credits/Rate", &Credits::OpenRate},
        {"Support", "Credits/Support", &Credits::OpenSupportEmail},
    };
    for (int i = 0; i < 4; ++i) {
        // Centres are 252 units apart, the button width of 230 plus a gap of 22: 131, 383, 635,
        // 887.
        const float x = 16.0f + kLinkSize.x * 0.5f + static_cast<float>(i) * (kLinkSize.x + 22.0f);
        UIButton* button = OptionsKit::Button(page, kLinks[i].name, {x, y}, kLinkSize,
                                              kLinks[i].key, "button_plain");
        const auto open = kLinks[i].open;
        // Captures the ObjectPtr and the method by value, because `credits` and kLinks are gone
        // from scope when a click comes. The handle is checked on each click before the call.
        button->onClick.AddListener([links, open] {
            if (Credits* c = links.Get()) (c->*open)();
        });
    }
}

void AddLibraries(Transform& page, const CreditsData& data, float top) {
    for (std::size_t i = 0; i < data.libraries.size(); ++i) {
        const CreditsData::Library& library = data.libraries[i];
        const int column = static_cast<int>(i) / kRowsPerColumn;
        const int line = static_cast<int>(i) % kRowsPerColumn;
        const float x =
            16.0f + kColumnWidth * 0.5f + static_cast<float>(column) * (kColumnWidth + 24.0f);
        const float y = top - kRowHeight * (static_cast<float>(line) + 0.5f);
        GameObject* row = PanelKit::Element(page, "Library" + std::to_string(i), {x, y},
                                            {kColumnWidth, kRowHeight});
        Transform& r = row->transform();
        UIText* name =
            OptionsKit::Label(r, "Name", {75.0f, kRowHeight * 0.5f}, {140.0f, kRowHeight}, "", 17);
        name->fontStyle = FontStyle::Bold;
        // Name and licence are shown as the asset spells them, so their labels get an empty key
        // and the text is set directly. The use below passes `library.text` as a key instead.
        name->SetText(library.name);
        UIText* licence = OptionsKit::Label(r, "Licence", {210.0f, kRowHeight * 0.5f},
                                            {120.0f, kRowHeight}, "", 15);
        licence->color = PanelKit::kValueColour;
        licence->SetText(library.licence);
        UIText* use =
            OptionsKit::Label(r, "Use", {(275.0f + kColumnWidth) * 0.5f, kRowHeight * 0.5f},
                              {kColumnWidth - 280.0f, kRowHeight}, library.text, 15);
        use->color = PanelKit::kDimColour;
    }
}

}  // namespace

Credits* Build(Transform& page) {
    // The page's height serves as its top edge; y grows upwards, so everything below is placed by
    // subtracting from it.
    const float top = page.gameObject()->GetComponent<RectTransform>()->sizeDelta.y;
    auto* credits = page.gameObject()->AddComponent<Credits>();
    const std::optional<CreditsData> data = CreditsData::Load();
    UIText* title = OptionsKit::Label(page, "Project", {530.0f, top - 24.0f}, {1040.0f, 36.0f}, "",
                                      PanelKit::kTextSize, TextAnchor::MiddleLeft);
    title->fontStyle = FontStyle::Bold;
    if (data) {
        auto* text = title->gameObject()->AddComponent<Localize>();
        text->key = "Credits/Project";
        text->values = {data->project, data->projectLicence};
        // A link missing from the asset arrives empty and leaves the value Credits already has.
        if (!data->homepage.empty()) credits->homepage = data->homepage;
        if (!data->devPage.empty()) credits->devPage = data->devPage;
        if (!data->rateUrlAndroid.empty()) credits->rateUrlAndroid = data->rateUrlAndroid;
        if (!data->supportEmail.empty()) credits->supportEmail = data->supportEmail;
    }
    AddLinks(page, *credits, top - 74.0f);
    OptionsKit::Caption(page, "LibrariesCaption", {530.0f, top - 122.0f}, {1040.0f, 24.0f},
                        "Credits/Libraries");
    if (data) AddLibraries(page, *data, top - 140.0f);
    return credits;
}

}  // namespace CreditsPage
