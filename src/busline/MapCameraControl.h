#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Camera;
class Rigidbody;
class Texture;
class Vehicle;
class VectorLine;

/// The map: an orthographic camera high over the city drawing the map's
/// layer ("Map": the flat streets, blocks and water, the icons, the route
/// line) into a picture the HUD shows. It previews a line focused in the
/// lines panel (the whole line, the player icon running along it, the
/// camera framing it) and, while a line is driven, follows the bus heading
/// up with a GPS-like route line ("GPSTrack") from the bus to the next stop.
///
/// How it works. Every frame while driving the camera stands 600 m over the
/// bus, turned with it. The route line's first point is the bus; a point the
/// bus has passed (within 30 m and behind it) is cut off; a bus more than
/// 50 m from the line's next point has left it: the line is cut to the bus
/// and the stop and the way is asked of the road network's timed path search
/// (`OrvRoadManager::GetRoute`), whose answer (`OnNavigationUpdate`) is laid
/// along the streets' curves between the bus and the stop. A new leg starts
/// a new line at each stop done. The camera only draws while a picture of
/// the map is on screen (`shownOn`).
///
/// Handles (subscribed while enabled): `OnVehicleSelected`,
/// `OnBusLineSelected`, `OnBusLineFocus`, `OnBusLineFinish`,
/// `OnBusStopDone`, `OnVehicleCameraChange` and the road network's
/// `OnNavigationUpdate`.
class MapCameraControl : public Component {
public:
    static constexpr const char* kLineName = "GPSTrack";
    static constexpr const char* kMapLayer = "Map";
    static constexpr const char* kConfigurationObject = "MapConfiguration";
    /// Heights: the camera over the bus, the route line and its bus point
    /// over the city, metres.
    static constexpr float kCameraHeightMetres = 600.0f;
    static constexpr float kLineHeightMetres = 220.0f;
    static constexpr float kBusPointHeightMetres = 200.0f;
    /// Orthographic sizes (half the view's height, metres): driving outside
    /// and inside the bus, choosing a bus.
    static constexpr float kDrivingSize = 100.0f;
    static constexpr float kInsideSize = 50.0f;
    static constexpr float kGarageSize = 600.0f;
    /// Line widths, pixels: previews, legs, outside and inside the bus.
    static constexpr float kPreviewWidth = 10.0f;
    static constexpr float kLegWidth = 30.0f;
    static constexpr float kOutsideWidth = 10.0f;
    static constexpr float kInsideWidth = 20.0f;
    /// A point of the line is passed within this distance behind the bus,
    /// metres; farther than this from the next point the bus has left the
    /// line; a two-point line longer than this is planned, metres.
    static constexpr float kPassedMetres = 30.0f;
    static constexpr float kStrayMetres = 50.0f;
    static constexpr float kTwoPointMetres = 30.0f;
    /// The thinning: a point is kept at a bend of this many degrees, and at
    /// least one in this many on the straight.
    static constexpr float kBendDegrees = 10.0f;
    static constexpr int kStraightRun = 10;
    /// The preview frames the line with this much room round it, metres.
    static constexpr float kPreviewMarginMetres = 200.0f;
    /// A way that could not be found is asked again once the bus has moved
    /// on this far, metres.
    static constexpr float kRetryMetres = 30.0f;

    /// Texture and colour of the route line.
    std::shared_ptr<Texture> lineTexture;
    glm::vec4 lineColor{0.1f, 0.48f, 1.0f, 1.0f};
    /// The icon that runs along a previewed line.
    ObjectPtr<GameObject> playerIcon;
    /// Not used.
    ObjectPtr<Vehicle> currentTruck;
    /// Driving: the camera follows the bus. Preview: it frames a line.
    bool isTruckMapActive = false;
    bool isPreviewMapActive = true;
    ObjectPtr<BusLine> busLineFocus;
    /// Every point of the previewed line, and one polyline per leg.
    std::vector<glm::vec3> points;
    std::vector<std::vector<glm::vec3>> route;
    /// The route line's points now: the first is always the bus.
    std::vector<glm::vec3> mPoints;
    ObjectPtr<Vehicle> selectedBus;
    ObjectPtr<Rigidbody> busRig;
    /// The pictures of the map (the HUD's mini-map, the big map, the in-cab
    /// map, the lines panel's preview): the camera draws while one shows.
    std::vector<ObjectPtr<GameObject>> shownOn;
    /// The big map shows more of the city: the view's size is multiplied.
    float zoom = 1.0f;
    /// The compass (a child of the camera), kept in the view's top-right
    /// corner at a size that reads whatever the view's size.
    ObjectPtr<GameObject> compass;
    /// Ways asked of the path search while driving.
    int replanCount = 0;
    /// Grows whenever the route line is laid anew (a new leg, a way found);
    /// not when the bus passes its points.
    int lineVersion = 0;

    MapCameraControl();
    ~MapCameraControl() override;

    /// Draws `input` as the route line, thinned, from the bus: the first
    /// point is the bus, then every input point at a bend of 10° or more and
    /// at least one in 11 on the straight (the last three only by the last
    /// one), then the last. `width` in pixels. Frames a preview.
    void EnableRouteLine(const std::vector<glm::vec3>& input, float width);
    /// The thinning of `EnableRouteLine`, without the bus point.
    static std::vector<glm::vec3> Thinned(const std::vector<glm::vec3>& input);
    /// The route line leads from the bus: it is not being planned, and its
    /// next point is near enough that the bus has not left it.
    bool LineReady() const;
    /// The route line, or null before the first.
    VectorLine* RouteLine() const { return mRouteLine.get(); }
    /// The view's orthographic size without the big map's zoom, metres.
    float ViewSize() const { return viewSize_; }
    Camera* MapCamera() const;

    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnBusLineSelected(BusLine* line);
    void HandleOnBusLineFocus(BusLine* line);
    void HandleOnBusLineFinish(BusLine*) {}
    void HandleOnBusStopDone(float time, int coins);
    void GameEvents_OnVehicleCameraChange(bool isInside);
    /// The path search's answer (goal first), laid into the line.
    void ExtendRouteLine(const std::vector<glm::vec3>* path);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vehicle* Bus() const;
    void BuildRoute(BusLine& line);
    void ShowLine(bool shown);
    void SetSize(float size);
    void FrameLine();
    void StartLeg();
    void FollowBus(Vehicle& bus);
    void TrackBus(Vehicle& bus);
    void RequestRoute(Vehicle& bus);
    void Redraw();
    void DrawWhenShown();
    void PlaceCompass();
    Routine AnimatePlayer();

    std::unique_ptr<VectorLine> mRouteLine;
    float lineWidth_ = kOutsideWidth;
    float viewSize_ = kDrivingSize;
    /// A way was asked and its answer is awaited; where it was asked.
    /// A stop was done: the next leg is drawn once the line has moved on.
    bool legPending_ = false;
    bool awaitingRoute_ = false;
    bool routeFailed_ = false;
    glm::vec3 askedAt_{0.0f};
    EventConnections connections_;
};
