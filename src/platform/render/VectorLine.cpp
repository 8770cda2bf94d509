/*
 * Registers each line for rendering while it exists and records how it is to be drawn. The
 * constructors choose 2D or 3D from the kind of points given; Draw and Draw3D override that choice
 * and mark the line as drawn, but render nothing themselves. The camera for 3D lines is one
 * setting for the whole process.
 */
#include "platform/render/VectorLine.h"

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/runtime/ObjectPtr.h"

namespace {
ObjectPtr<Camera>& Camera3D() {
    static ObjectPtr<Camera> camera;
    return camera;
}
}  // namespace

VectorLine::VectorLine(std::string lineName, std::vector<glm::vec3> points,
                       std::shared_ptr<Texture> lineTexture, float widthPixels, LineType type,
                       Joins lineJoins)
    : name(std::move(lineName)),
      points3(std::move(points)),
      texture(std::move(lineTexture)),
      lineWidth(widthPixels),
      lineType(type),
      joins(lineJoins),
      is3D_(true) {
    RenderRegistry::Get().vectorLines.Add(this, registrySlot_);
}

VectorLine::VectorLine(std::string lineName, std::vector<glm::vec2> points,
                       std::shared_ptr<Texture> lineTexture, float widthPixels, LineType type,
                       Joins lineJoins)
    : name(std::move(lineName)),
      points2(std::move(points)),
      texture(std::move(lineTexture)),
      lineWidth(widthPixels),
      lineType(type),
      joins(lineJoins),
      is3D_(false) {
    RenderRegistry::Get().vectorLines.Add(this, registrySlot_);
}

VectorLine::~VectorLine() {
    // The registry was given this object's address, so the line has to leave it here, using the
    // slot from its registration.
    RenderRegistry::Get().vectorLines.Remove(this, registrySlot_);
}

void VectorLine::SetCamera3D(Camera* camera) {
    Camera3D() = camera;
}
Camera* VectorLine::GetCamera3D() {
    return Camera3D().Get();
}

// Switches only the mode; points given as vec3 stay in points3.
void VectorLine::Draw() {
    is3D_ = false;
    drawn_ = true;
}

void VectorLine::Draw3D() {
    is3D_ = true;
    drawn_ = true;
}
