/*
 * Sets up the map camera and the places where its picture appears: the mini-map, the big map, the
 * in-cab map and, when there is a lines panel with content, its preview. The camera draws once
 * into a square render texture registered under one sprite name, and each picture refers to that
 * name, so they all show the same view. The big map is built before the mini-map, which needs its
 * page to refer to. Last, the picture objects go into the camera's `shownOn` list, which decides
 * each frame whether the camera draws at all.
 */
#include "busline/MapHud.h"

#include <string>

#include "busline/HudWhileDriving.h"
#include "busline/LinePreview.h"
#include "busline/LinesPanel.h"
#include "busline/MapCameraControl.h"
#include "busline/MapScreen.h"
#include "busline/MapStopIcons.h"
#include "menus/art/PanelKit.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "roads/CompasNorth.h"
#include "roads/MapCompas.h"
#include "roads/MapIcon.h"
#include "roads/MapPlayer.h"
#include "roads/view/MapIconGeometry.h"
#include "roads/view/MapLabels.h"
#include "roads/view/MapView.h"
#include "vehicle/Vehicle.h"

namespace {

using Kit = PanelKit;

constexpr int kUiLayer = 5;
/// The map camera's reach below itself and its place before the first frame.
constexpr float kFarMetres = 1500.0f;
// From 600 m up, looking straight down, these planes take in heights from 599 m to -900 m. The
// route line at 220 m and the compass 40 m below the camera both fall inside.
constexpr float kNearMetres = 1.0f;
constexpr float kCameraDepth = -10.0f;
/// The player icon of a preview: its size in its own units (scaled by
/// `MapPlayer`).
constexpr float kPlayerIconRadius = 0.8f;
/// Places and sizes on the 1280 × 720 canvas.
constexpr glm::vec2 kMiniMapCentre{1146.0f, 136.0f};
constexpr float kMiniMapSize = 224.0f;
constexpr glm::vec2 kBigMapCentre{640.0f, 350.0f};
// With its frame the big map is 616 high, from 42 to 658. That leaves room for the hint (10 to 40)
// and the caption (678 to 702).
constexpr float kBigMapSize = 600.0f;
constexpr glm::vec2 kOnboardCentre{1090.0f, 150.0f};
constexpr float kOnboardSize = 230.0f;
constexpr glm::vec2 kPreviewCentre{1050.0f, 295.0f};
constexpr float kPreviewSize = 144.0f;
/// The big map dims the road behind it.
constexpr glm::vec4 kVeilColour{0.03f, 0.04f, 0.06f, 0.72f};
/// A frame round a picture, canvas units each side.
constexpr float kFrameMargin = 8.0f;

// With a parent the canvas becomes its child and shares its active state; without one it stands
// alone as a root object.
GameObject* CanvasObject(const char* name, int sortingOrder, Transform* parent = nullptr) {
    GameObject* object = parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
    object->layer = kUiLayer;
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

/// The map's picture in a frame, writing the streets' names over itself;
/// returns the picture.
GameObject* MapPicture(Transform& parent, const std::string& name, glm::vec2 centre, float size,
                       const std::string& frame, bool names = true) {
    // The frame is larger than the picture by the margin on both sides: 224 gives 240.
    Kit::Frame(parent, name + "Frame", centre, glm::vec2(size + 2.0f * kFrameMargin), frame);
    Image* picture = Kit::Picture(parent, name, centre, glm::vec2(size));
    picture->sprite = MapHud::kMapSprite;
    picture->raycastTarget = false;
    if (names) picture->gameObject()->AddComponent<MapLabels>();
    return picture->gameObject();
}

Camera& AddMapCamera(GameObject& object, std::shared_ptr<RenderTexture> picture) {
    Camera* camera = object.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = MapCameraControl::kDrivingSize;
    camera->nearClipPlane = kNearMetres;
    camera->farClipPlane = kFarMetres;
    // Anything meant for the map must be on this layer, as the route line is; objects on other
    // layers stay out of the picture.
    camera->cullingMask = Layers::GetMask({MapCameraControl::kMapLayer});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = MapView::kLandColour;
    camera->allowShadows = false;
    camera->allowFog = false;
    camera->depth = kCameraDepth;
    camera->targetTexture = std::move(picture);
    return *camera;
}

void AddPlayerIcon(GameObject& cameraObject, MapCameraControl& map) {
    GameObject* player = GameObject::Create("MapPlayer", cameraObject.transform());
    // Detached from the camera, so that the camera's moves and turns do not carry the icon; the
    // preview animation sets its world position.
    player->transform().SetParent(nullptr);
    player->AddComponent<MapPlayer>();
    player->AddComponent<MapIcon>();
    MapIconGeometry::Add(player->transform(), MapIconGeometry::Kind::Player, kPlayerIconRadius);
    // Hidden until a line is focused; selecting a line to drive hides it again.
    player->SetActive(false);
    map.playerIcon = player;
}

// Unlike the player icon, the needle stays a child of the camera, because `PlaceCompass` writes
// its local position and scale. At a view size of 100 and a square picture it sits at (80, 80, 40)
// with scale 10.
void AddCompass(GameObject& cameraObject, MapCameraControl& map) {
    GameObject* needle = GameObject::Create("Compass", cameraObject.transform());
    needle->AddComponent<MapCompas>();
    MapIconGeometry::Add(needle->transform(), MapIconGeometry::Kind::Compass, 1.0f);
    map.compass = needle;
    if (!CompasNorth::North()) GameObject::Create("North")->AddComponent<CompasNorth>();
}

GameObject* BuildMiniMap(LinesPanel* lines, GameObject* bigMap) {
    GameObject* root = CanvasObject("MiniMap", MapHud::kMiniMapSortingOrder);
    GameObject* frame =
        Kit::Element(root->transform(), "Frame", {640.0f, 360.0f}, {1280.0f, 720.0f});
    auto* mini = root->AddComponent<HudWhileDriving>();
    mini->frame = frame;
    mini->lines = lines;
    mini->bigMap = bigMap;
    // The camera button hides the picture (not its frame's slot) in the cab.
    GameObject* slot = Kit::Element(frame->transform(), "Map", {640.0f, 360.0f}, {1280.0f, 720.0f});
    MapPicture(slot->transform(), "Picture", kMiniMapCentre, kMiniMapSize, "panel");
    return slot;
}

// Returns the picture, not the page. Callers reach the page through the picture's parent, so the
// picture must stay a direct child of it.
GameObject* BuildBigMap(MapCameraControl& map) {
    GameObject* root = CanvasObject("BigMap", MapHud::kBigMapSortingOrder);
    GameObject* page = Kit::Element(root->transform(), "Page", {640.0f, 360.0f}, {1280.0f, 720.0f});
    Image* veil = Kit::Picture(page->transform(), "Veil", {640.0f, 360.0f}, {1280.0f, 720.0f});
    veil->color = kVeilColour;
    GameObject* picture =
        MapPicture(page->transform(), "Picture", kBigMapCentre, kBigMapSize, "panel");
    Kit::Caption(page->transform(), "Caption", {640.0f, 690.0f}, {600.0f, 24.0f}, "MAP");
    Kit::Label(page->transform(), "Hint", {640.0f, 25.0f}, {600.0f, 30.0f}, "M: back to the road",
               Kit::kCaptionSize);
    Button* close = Kit::PushButton(page->transform(), "Close", {1040.0f, 630.0f}, {150.0f, 56.0f},
                                    "Close", "button_plain");
    // Placed on the root, which stays active while the page is hidden.
    auto* screen = root->AddComponent<MapScreen>();
    screen->page = page;
    screen->map = &map;
    screen->closeButton = close;
    page->SetActive(false);
    return picture;
}

Canvas* BuildOnboardMap(Vehicle* bus) {
    GameObject* root =
        CanvasObject("OnboardMap", MapHud::kMiniMapSortingOrder, bus ? &bus->transform() : nullptr);
    MapPicture(root->transform(), "Picture", kOnboardCentre, kOnboardSize, "tray");
    // The frame reaches 123 above the centre and the caption starts at 124, so they do not
    // overlap.
    Kit::Caption(root->transform(), "Caption", kOnboardCentre + glm::vec2(0.0f, 134.0f),
                 {kOnboardSize, 20.0f}, "NAVIGATION");
    Canvas* canvas = root->GetComponent<Canvas>();
    root->SetActive(false);
    if (bus) bus->onboardMap = canvas;
    return canvas;
}

GameObject* BuildPreview(LinesPanel& lines) {
    GameObject* content = lines.content.Get();
    if (!content) return nullptr;
    GameObject* slot = Kit::Element(content->transform(), "LinePreview", kPreviewCentre,
                                    glm::vec2(kPreviewSize + 2.0f * kFrameMargin));
    // The slot is 160 wide, so its middle is 72 + 8 = 80, and the framed picture fills it exactly.
    const glm::vec2 middle(kPreviewSize * 0.5f + kFrameMargin);
    // Too small for the streets' names.
    GameObject* picture =
        MapPicture(slot->transform(), "Picture", middle, kPreviewSize, "tray", false);
    auto* preview = slot->AddComponent<LinePreview>();
    preview->picture = picture;
    preview->lines = &lines;
    return picture;
}

}  // namespace

// Usable without `Build`, but the caller must then fill `shownOn`: with an empty list the first
// update switches the camera off.
MapCameraControl& MapHud::BuildMapCamera() {
    AwakeDeferral deferral;
    auto picture = RenderTexture::Create(kPicturePixels, kPicturePixels);
    // Must come before the picture is moved into the camera below, which leaves this pointer
    // empty.
    UISprites::Register(kMapSprite, picture);
    GameObject* object = GameObject::Create(MapIcon::kMapCameraName);
    object->transform().SetPositionAndRotation({0.0f, MapCameraControl::kCameraHeightMetres, 0.0f},
                                               Rotations::Euler(90.0f, 0.0f, 0.0f));
    // The camera comes before `MapCameraControl`, whose `Awake` reads the starting view size from
    // it.
    AddMapCamera(*object, std::move(picture));
    auto* map = object->AddComponent<MapCameraControl>();
    map->lineTexture = ProceduralTextures::SoftLine();
    object->AddComponent<MapStopIcons>();
    AddPlayerIcon(*object, *map);
    AddCompass(*object, *map);
    return *map;
}

void MapHud::ShowWhileDriving(GameObject& piece, LinesPanel* lines, const Parts& parts) {
    auto* driving = piece.AddComponent<HudWhileDriving>();
    // The first child is taken as the part to show and hide; a piece without children is its own
    // frame.
    driving->frame =
        piece.transform().ChildCount() > 0 ? piece.transform().GetChild(0)->gameObject() : &piece;
    driving->lines = lines;
    driving->bigMap = parts.bigMap ? parts.bigMap->transform().Parent()->gameObject() : nullptr;
}

MapHud::Parts MapHud::Build(LinesPanel* lines, Vehicle* bus) {
    AwakeDeferral deferral;
    Parts parts;
    parts.map = &BuildMapCamera();
    parts.bigMap = BuildBigMap(*parts.map);
    GameObject* bigPage = parts.bigMap->transform().Parent()->gameObject();
    GameObject* slot = BuildMiniMap(lines, bigPage);
    parts.miniMap = slot;
    parts.onboardMap = BuildOnboardMap(bus);
    parts.preview = lines ? BuildPreview(*lines) : nullptr;
    MapCameraControl& map = *parts.map;
    // The pictures are listed rather than their roots, because the check looks at the whole
    // hierarchy: hiding a slot, page or canvas above a picture counts as hiding it. The lookup
    // depends on the name "Picture" given when each was built.
    map.shownOn.emplace_back(slot->transform().Find("Picture")->gameObject());
    map.shownOn.emplace_back(parts.bigMap);
    map.shownOn.emplace_back(parts.onboardMap->transform().Find("Picture")->gameObject());
    // No preview exists without a lines panel or its content, and the list then holds three
    // pictures.
    if (parts.preview) map.shownOn.emplace_back(parts.preview);
    return parts;
}
