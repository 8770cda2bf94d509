#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class Camera;
class Texture;

/// The line-drawing package: named polylines with a width in pixels, a
/// colour, an optional texture and a layer, drawn either on the screen's
/// canvas (2D points in pixels from the bottom-left corner, over the UI) or
/// in the world (3D points in metres, seen by the cameras whose culling mask
/// holds the line's layer, e.g. the map camera's "GPSTrack" on "Map").
///
/// A line is a plain object owned by whoever made it; it is drawn every
/// frame while `active` and after `Draw()` (2D) or `Draw3D()` (3D) was
/// called once. Its points can be changed at any time.
class VectorLine {
public:
    enum class LineType { Continuous, Discrete };
    enum class Joins { None, Fill, Weld };

    /// A 3D line.
    VectorLine(std::string lineName, std::vector<glm::vec3> points,
               std::shared_ptr<Texture> texture, float widthPixels,
               LineType type = LineType::Continuous, Joins joins = Joins::Fill);
    /// A 2D line on the canvas.
    VectorLine(std::string lineName, std::vector<glm::vec2> points,
               std::shared_ptr<Texture> texture, float widthPixels,
               LineType type = LineType::Continuous, Joins joins = Joins::Fill);
    ~VectorLine();
    VectorLine(const VectorLine&) = delete;
    VectorLine& operator=(const VectorLine&) = delete;

    /// The camera 3D lines are turned towards (the map camera); without
    /// one they face each camera that draws them.
    static void SetCamera3D(Camera* camera);
    static Camera* GetCamera3D();

    std::string name;
    std::vector<glm::vec3> points3;
    std::vector<glm::vec2> points2;
    std::shared_ptr<Texture> texture;
    float lineWidth;
    LineType lineType;
    Joins joins;
    glm::vec4 color{1.0f};
    int layer = 0;
    /// Texture repeats once per `textureScale` × width along the line.
    float textureScale = 1.0f;
    bool active = true;

    void SetColor(const glm::vec4& value) { color = value; }
    void SetWidth(float widthPixels) { lineWidth = widthPixels; }
    /// Draws the 2D points on the canvas from now on.
    void Draw();
    /// Draws the 3D points in the world from now on.
    void Draw3D();

    bool IsDrawn() const { return drawn_; }
    bool Is3D() const { return is3D_; }

private:
    template <class T>
    friend class RegistryList;
    bool is3D_;
    bool drawn_ = false;
    std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};
