/*
 * Assembles the three rating popups on a canvas and wires their buttons to the components that act
 * on them. Each builder makes a frame, adds the popup's component, fills in its labels or fields
 * and returns the component; Build then stores all three in Rate and hides them. The click
 * handlers hold ObjectPtr handles and test them at click time, so a handle that gives null makes
 * the click do nothing.
 */
#include "services/RatePrefab.h"

#include <string>

#include "menus/PopupFrame.h"
#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/FormPopup.h"
#include "services/ItunesRatePopup.h"
#include "services/OnlineContent.h"
#include "services/Rate.h"
#include "services/RatePopup.h"
#include "services/StarElement.h"

namespace {

constexpr glm::vec2 kPopupSize{640.0f, 330.0f};
constexpr float kStarSize = 72.0f;
// Measured from centre to centre: with stars 72 wide it leaves gaps of 16.
constexpr float kStarStep = 88.0f;
/// Characters a review may hold (the server takes 2000 bytes of UTF-8).
constexpr int kLongestReview = 500;

// The call is a template parameter so that a button can pass its own lambda; it runs only when the
// handle still gives a Rate.
template <class Fn>
void OnClick(Button* button, ObjectPtr<Rate> rate, Fn call) {
    button->onClick.AddListener([rate, call] {
        if (Rate* r = rate.Get()) call(*r);
    });
}

RatePopup* BuildStars(Transform& canvas, ObjectPtr<Rate> rate) {
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "RatePopup", kPopupSize, "ENJOYING CITYBUS?");
    auto* stars = popup.root->AddComponent<RatePopup>();
    PanelKit::Label(*popup.box, "Question", {kPopupSize.x * 0.5f, 232.0f},
                    {kPopupSize.x - 60.0f, 30.0f}, "How many stars would you give it?");
    // Centres the row in the box: 320 - 88 * 4 / 2 = 144, so the five stars stand at 144, 232,
    // 320, 408 and 496.
    const float first = kPopupSize.x * 0.5f - kStarStep * (RatePrefab::kStars - 1) * 0.5f;
    ObjectPtr<RatePopup> owner(stars);
    for (int i = 1; i <= RatePrefab::kStars; ++i) {
        const glm::vec2 at{first + kStarStep * (i - 1), 150.0f};
        Image* empty = PanelKit::Icon(*popup.box, "Star_" + std::to_string(i), at,
                                      {kStarSize, kStarSize}, "icon_star_empty");
        // The empty star is the button's graphic and stays on at every rating, so it is the image
        // that has to take the pointer.
        empty->raycastTarget = true;
        GameObject* star = empty->gameObject();
        // A child of the empty star, centred on it by half the star size. RatePopup switches only
        // this object, so a dark star keeps its button.
        Image* lit = PanelKit::Icon(star->transform(), "Lit", {kStarSize * 0.5f, kStarSize * 0.5f},
                                    {kStarSize, kStarSize}, "icon_star");
        // Added in rising order, because RatePopup::SelectRate reads index 0 as star 1.
        stars->stars.emplace_back(lit->gameObject());
        auto* element = star->AddComponent<StarElement>();
        element->ratePopup = stars;
        auto* button = star->AddComponent<Button>();
        button->targetGraphic = empty;
        ObjectPtr<StarElement> self(element);
        button->onClick.AddListener([self] {
            if (StarElement* e = self.Get()) e->SendRate();
        });
    }
    // The answers sit on a layer of the box's size, hidden until a star is chosen.
    GameObject* row = PanelKit::Element(*popup.box, "Buttons", kPopupSize * 0.5f, kPopupSize);
    stars->buttons = row;
    // Placed on the row and not on the box, so that RatePopup shows or hides both answers with a
    // single SetActive.
    const PopupFrame::Answers answers = PopupFrame::TwoButtons(
        row->transform(), kPopupSize, {"Rate", "RATE", "button_go"}, {"Later", "LATER"});
    // RATE goes through the popup, which knows the chosen stars; LATER needs no rating and calls
    // Rate directly.
    answers.left->onClick.AddListener([owner] {
        if (RatePopup* p = owner.Get()) p->SendRate();
    });
    OnClick(answers.right, rate, [](Rate& r) { r.RateLater(); });
    return stars;
}

// Takes no Rate handle, unlike BuildStars: both answers go through FormPopup.
FormPopup* BuildForm(Transform& canvas) {
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "FormPopup", kPopupSize, "WHAT SHOULD WE MAKE BETTER?");
    auto* form = popup.root->AddComponent<FormPopup>();
    PanelKit::Label(*popup.box, "Question", {kPopupSize.x * 0.5f, 234.0f},
                    {kPopupSize.x - 60.0f, 28.0f}, "Tell us, and we read every word.",
                    PanelKit::kCaptionSize)
        ->color = PanelKit::kDimColour;
    // The limit fits the server's: 500 characters of at most 4 bytes each in UTF-8 make 2000
    // bytes.
    form->input = PopupFrame::TextField(*popup.box, "Review", {kPopupSize.x * 0.5f, 160.0f},
                                        {kPopupSize.x - 60.0f, 80.0f}, "Click here and type...",
                                        kLongestReview, TextAnchor::UpperLeft);
    ObjectPtr<FormPopup> owner(form);
    const PopupFrame::Answers answers = PopupFrame::TwoButtons(
        *popup.box, kPopupSize, {"Send", "SEND", "button_go"}, {"Later", "NOT NOW"});
    answers.left->onClick.AddListener([owner] {
        if (FormPopup* f = owner.Get()) f->Send();
    });
    answers.right->onClick.AddListener([owner] {
        if (FormPopup* f = owner.Get()) f->Later();
    });
    return form;
}

ItunesRatePopup* BuildStorePrompt(Transform& canvas, const OnlineContent& content) {
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "ItunesRatePopup", kPopupSize, "THANK YOU!");
    auto* prompt = popup.root->AddComponent<ItunesRatePopup>();
    prompt->firstLabel = PanelKit::Label(*popup.box, "First", {kPopupSize.x * 0.5f, 224.0f},
                                         {kPopupSize.x - 60.0f, 56.0f},
                                         "Would you rate citybus on its page? It helps other "
                                         "drivers find the game.")
                             ->gameObject();
    // Shows the same address that Build stores in androidRateUrl, so the player reads the page
    // that Rate::GoToRate opens.
    prompt->nextLabel = PanelKit::Caption(*popup.box, "Page", {kPopupSize.x * 0.5f, 150.0f},
                                          {kPopupSize.x - 60.0f, 24.0f}, content.pageUrl)
                            ->gameObject();
    ObjectPtr<ItunesRatePopup> owner(prompt);
    const PopupFrame::Answers answers = PopupFrame::TwoButtons(
        *popup.box, kPopupSize, {"GoToRate", "RATE NOW", "button_go"}, {"Later", "LATER"});
    answers.left->onClick.AddListener([owner] {
        if (ItunesRatePopup* p = owner.Get()) p->GoToRate();
    });
    answers.right->onClick.AddListener([owner] {
        if (ItunesRatePopup* p = owner.Get()) p->Later();
    });
    return prompt;
}

}  // namespace

void RatePrefab::Build(Transform& canvas, Rate& rate, const OnlineContent& content) {
    ObjectPtr<Rate> owner(&rate);
    RatePopup* stars = BuildStars(canvas, owner);
    FormPopup* form = BuildForm(canvas);
    ItunesRatePopup* prompt = BuildStorePrompt(canvas, content);
    // Rate skips a popup whose handle is empty without any message, so a popup not handed over
    // here would simply never appear.
    rate.ratePopup = stars;
    rate.formPopup = form;
    rate.itunesRatePopup = prompt;
    rate.androidRateUrl = content.pageUrl;
    rate.androidAppId = content.appId;
    // Hides the whole popup only. The lit stars and the button row are still switched on at this
    // point; RatePopup::Show turns them off when it opens the popup.
    stars->Hide();
    form->Hide();
    prompt->Hide();
}
