/*
 * Builds the camera controls from code: a full-canvas transparent surface for camera movement, and
 * a button with one pair of dots per view. The two sit on separate canvases, each with its own
 * sorting order. `Build` wires the pieces together and returns pointers to the components the
 * caller needs.
 */
#include "vehicle/CameraHud.h"

#include <string>

#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/CameraMove.h"
#include "vehicle/ChangeCamera.h"
#include "vehicle/PinchRectangle.h"

namespace {

constexpr int kUiLayer = 5;
/// The button: its place on the 1280 × 720 canvas and its size.
constexpr glm::vec2 kButtonCentre{1215.0f, 470.0f};
// With its centre at x = 1215 and a width of 100, the button ends at 1265, 15 units short of the
// canvas's right edge.
constexpr glm::vec2 kButtonSize{100.0f, 84.0f};
constexpr glm::vec2 kIconSize{44.0f, 44.0f};
constexpr float kDotSize = 9.0f;
constexpr float kDotStep = 14.0f;
constexpr glm::vec4 kDotOn{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kDotOff{0.55f, 0.6f, 0.68f, 0.8f};
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

GameObject* CanvasObject(const char* name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->layer = kUiLayer;
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

// Both anchors are the parent's lower-left corner, so `centre` is measured from there: on the
// canvas for the button, inside the button for its icon and dots.
GameObject* Element(Transform& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = kUiLayer;
    object->AddComponent<RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 0.0f}, centre, size);
    return object;
}

Image* Dot(Transform& parent, const std::string& name, glm::vec2 centre, const glm::vec4& colour) {
    Image* dot = Element(parent, name, centre, glm::vec2(kDotSize))->AddComponent<Image>();
    dot->sprite = "badge";
    dot->color = colour;
    dot->raycastTarget = false;
    return dot;
}

}  // namespace

CameraHud::Parts CameraHud::Build(int views, GameObject* uiMap) {
    // Declared first so that its scope spans the whole build, including the fields and icon lists
    // filled in after their component is added.
    AwakeDeferral deferral;
    Parts parts;
    GameObject* surfaceCanvas = CanvasObject("CameraSurface", kSurfaceSortingOrder);
    GameObject* surface = GameObject::Create("CameraMove", surfaceCanvas->transform());
    surface->layer = kUiLayer;
    // Anchors at opposite corners with zero extra size stretch the surface over the whole canvas.
    surface->AddComponent<RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                                {0.0f, 0.0f});
    // Invisible, but it takes the presses that land on no control.
    surface->AddComponent<Image>()->color = kClear;
    parts.surface = surface->AddComponent<CameraMove>();
    parts.area = surface->AddComponent<PinchRectangle>();

    GameObject* buttonCanvas = CanvasObject("CameraButton", kButtonSortingOrder);
    GameObject* button =
        Element(buttonCanvas->transform(), "ChangeCamera", kButtonCentre, kButtonSize);
    Image* frame = button->AddComponent<Image>();
    frame->sprite = "button";
    frame->type = Image::Type::Sliced;
    Image* icon = Element(button->transform(), "Icon", {kButtonSize.x * 0.5f, 50.0f}, kIconSize)
                      ->AddComponent<Image>();
    icon->sprite = "icon_camera";
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    parts.button = button->AddComponent<ChangeCamera>();
    parts.button->uiMap = uiMap;
    // Centres the row of dots on the button. For 5 views, first = 50 - 7 * 4 = 22, giving dots at
    // 22, 36, 50, 64 and 78; a single view gets its dot at 50.
    const float first = kButtonSize.x * 0.5f - kDotStep * 0.5f * static_cast<float>(views - 1);
    for (int i = 0; i < views; ++i) {
        const glm::vec2 at{first + kDotStep * static_cast<float>(i), 16.0f};
        // The lit and unlit dots of a view share one position and one index in the two lists, so
        // the lists must stay the same length and in view order.
        parts.button->activeIcons.emplace_back(
            Dot(button->transform(), "On" + std::to_string(i), at, kDotOn)->gameObject());
        parts.button->inactiveIcons.emplace_back(
            Dot(button->transform(), "Off" + std::to_string(i), at, kDotOff)->gameObject());
    }
    return parts;
}
