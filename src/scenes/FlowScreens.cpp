/*
 * Builds three standalone screens from code: the loading screen with its error panel, the pause
 * menu, and the black fade. Each gets its own canvas, whose sorting order ranks it against the
 * others, and each builder returns the component that runs the screen. That component sits on the
 * canvas object, while the parts that come and go are children that start inactive. Within a
 * canvas later siblings are drawn over earlier ones, so the order of creation is also the order of
 * layers.
 */
#include "scenes/FlowScreens.h"

#include "core/FadeInOut.h"
#include "core/PauseOverlay.h"
#include "core/PreGame.h"
#include "menus/LoadingTips.h"
#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kUiLayer = 5;
constexpr glm::vec4 kBackdrop{0.07f, 0.09f, 0.13f, 1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};

GameObject* CanvasObject(const char* name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->layer = kUiLayer;
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

}  // namespace

PreGame* FlowScreens::BuildLoading() {
    GameObject* canvas = CanvasObject("PreGameCanvas", 0);
    Transform& root = canvas->transform();
    // Created first so that it lies behind everything else on this canvas.
    PanelKit::Cover(root, "Backdrop", kBackdrop);
    PanelKit::Icon(root, "Bus", {640.0f, 470.0f}, {150.0f, 150.0f}, "icon_bus");
    PanelKit::Label(root, "Title", {640.0f, 370.0f}, {900.0f, 50.0f}, "citybus",
                    PanelKit::kTitleSize)
        ->fontStyle = FontStyle::Bold;
    PanelKit::Frame(root, "Bar", {640.0f, 300.0f}, {720.0f, 28.0f}, "bar");
    // 8 units smaller than the bar's frame each way, which leaves a rim of 4 all round.
    Image* fill = PanelKit::Picture(root, "BarFill", {640.0f, 300.0f}, {712.0f, 20.0f});
    fill->sprite = "bar_fill";
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    // Starts empty; an amount of 0.5 would show the left or right half of the picture, 356 of its
    // 712 units.
    fill->SetFillAmount(0.0f);
    Text* progress = PanelKit::Label(root, "Progress", {640.0f, 260.0f}, {900.0f, 36.0f});
    PanelKit::Frame(root, "TipFrame", {640.0f, 140.0f}, {900.0f, 110.0f}, "tray");
    PanelKit::Caption(root, "TipCaption", {640.0f, 178.0f}, {860.0f, 24.0f}, "DID YOU KNOW?");
    Text* tip = PanelKit::Label(root, "Tip", {640.0f, 128.0f}, {860.0f, 70.0f});
    LoadingTips* tips = canvas->AddComponent<LoadingTips>();
    tips->textLabel = tip;

    // Opaque and created after the bar and the tip, so it hides them all once switched on.
    GameObject* overlay = PanelKit::Cover(root, "Overlay", kBackdrop)->gameObject();
    overlay->SetActive(false);

    // Comes after the overlay, so the message stays visible even if both are active. Its parts are
    // children of the cover and are shown and hidden with it.
    GameObject* error = PanelKit::Cover(root, "Error", kDim)->gameObject();
    PanelKit::Frame(error->transform(), "Panel", {640.0f, 360.0f}, {760.0f, 300.0f});
    PanelKit::Label(error->transform(), "Title", {640.0f, 460.0f}, {700.0f, 44.0f},
                    "The city cannot be loaded", PanelKit::kTitleSize)
        ->fontStyle = FontStyle::Bold;
    Text* why = PanelKit::Label(error->transform(), "Why", {640.0f, 370.0f}, {700.0f, 110.0f});
    Button* back = PanelKit::PushButton(error->transform(), "Back", {640.0f, 265.0f},
                                        {300.0f, 64.0f}, "Back to the menu");
    error->SetActive(false);

    // Added last, when each object it points to exists; a new field of `PreGame` has to be wired
    // here as well.
    PreGame* loading = canvas->AddComponent<PreGame>();
    loading->progressBar = fill;
    loading->progressText = progress;
    loading->overlay = overlay;
    loading->errorPanel = error;
    loading->errorText = why;
    loading->backButton = back;
    return loading;
}

PauseOverlay* FlowScreens::BuildPauseOverlay() {
    GameObject* canvas = CanvasObject("PauseOverlay", kPauseSortingOrder);
    GameObject* shown = PanelKit::Cover(canvas->transform(), "Overlay", kDim)->gameObject();
    Transform& t = shown->transform();
    PanelKit::Frame(t, "Panel", {640.0f, 360.0f}, {460.0f, 400.0f});
    PanelKit::Label(t, "Title", {640.0f, 505.0f}, {400.0f, 50.0f}, "Paused", PanelKit::kTitleSize)
        ->fontStyle = FontStyle::Bold;
    // Lives on the canvas, not on `shown`: it stays on an active object while the menu itself is
    // hidden.
    PauseOverlay* pause = canvas->AddComponent<PauseOverlay>();
    pause->pauseOverlay = shown;
    pause->resumeButton =
        PanelKit::PushButton(t, "Resume", {640.0f, 420.0f}, {340.0f, 64.0f}, "Resume", "button_go");
    // The three buttons are 64 high with centres 80 apart (420, 340, 260), which leaves gaps of
    // 16.
    pause->restartButton =
        PanelKit::PushButton(t, "Restart", {640.0f, 340.0f}, {340.0f, 64.0f}, "Restart the city");
    pause->menuButton =
        PanelKit::PushButton(t, "Menu", {640.0f, 260.0f}, {340.0f, 64.0f}, "Back to the menu");
    PanelKit::Caption(t, "Keys", {640.0f, 196.0f}, {420.0f, 24.0f}, "ESC OR PAD START: RESUME");
    shown->SetActive(false);
    return pause;
}

FadeInOut* FlowScreens::BuildFade() {
    GameObject* canvas = CanvasObject("FadeScreen", kFadeSortingOrder);
    Image* black = PanelKit::Cover(canvas->transform(), "Fade", {0.0f, 0.0f, 0.0f, 0.0f});
    // The cover fills the whole canvas; without this it would take clicks meant for the screens
    // below during a fade.
    black->raycastTarget = false;
    // Only the picture is switched off; the canvas that holds `FadeInOut` stays active.
    black->gameObject()->SetActive(false);
    FadeInOut* fade = canvas->AddComponent<FadeInOut>();
    fade->fadeScreen = black->gameObject();
    return fade;
}
