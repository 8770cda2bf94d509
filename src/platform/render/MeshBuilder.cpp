/*
 * Collects vertices and one index list per sub-mesh from primitive pieces, then copies them out as
 * a mesh. Every vertex passes through AddVertex, which applies the top of the transform stack and
 * stamps the current colour and paint slot, so these must be set before the piece they are meant
 * for. BuildInto joins the index lists and finishes with Mesh::Apply. The pieces are wound so that
 * cross(b − a, c − a) points out of the front in their own frame.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Rotations.h"
#include "platform/render/Mesh.h"
#include "platform/render/Polyline.h"
#include "platform/runtime/Assert.h"

namespace {
constexpr float kTau = 6.28318530718f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return length > 1e-12f ? n / length : kUp;
}

/// Metres on the face: along a wall and up, or x and z on a floor.
glm::vec2 FaceUv(const glm::vec3& p, const glm::vec3& normal) {
    if (std::abs(normal.y) > 0.7f) return glm::vec2(p.x, p.z);
    // Walls get here with |normal.y| at most 0.7, so the cross product cannot vanish. A wall
    // facing +z gives along = (−1, 0, 0), so u grows towards −x.
    const glm::vec3 along = glm::normalize(glm::cross(normal, kUp));
    return glm::vec2(glm::dot(p, along), p.y);
}

// Angle 0 lies on +z and a quarter turn on +x; the side winding of cylinders and cones relies on
// this direction to face outward.
glm::vec3 OnRing(float angle, float radius) {
    return glm::vec3(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
}
}  // namespace

MeshBuilder::MeshBuilder() {
    transforms_.push_back(glm::mat4(1.0f));
    normalTransforms_.push_back(glm::mat3(1.0f));
    subIndices_.resize(1);
}

void MeshBuilder::SetSubMesh(int index) {
    CITYBUS_ASSERT(index >= 0 && index < 64, "sub-mesh index out of range (0…63)");
    subMesh_ = index;
    // Going straight from sub-mesh 0 to 3 makes four lists, with 1 and 2 empty until something is
    // added to them.
    if (subIndices_.size() <= static_cast<std::size_t>(index)) {
        subIndices_.resize(static_cast<std::size_t>(index) + 1);
    }
}

std::vector<std::uint32_t>& MeshBuilder::Indices() {
    return subIndices_[static_cast<std::size_t>(subMesh_)];
}

// The new matrix is multiplied on the right, so it acts on a point first and the outer transforms
// follow.
void MeshBuilder::PushTransform(const glm::mat4& matrix) {
    const glm::mat4 combined = transforms_.back() * matrix;
    transforms_.push_back(combined);
    // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns the
    // normal (1, 1, 0) into (0.5, 1, 0). The matrix must be invertible, so no scale axis may be
    // zero.
    normalTransforms_.push_back(glm::transpose(glm::inverse(glm::mat3(combined))));
}

void MeshBuilder::PushTransform(const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    PushTransform(glm::scale(m, scale));
}

void MeshBuilder::PopTransform() {
    // The identity at the bottom has to stay, since each vertex reads the top of the stack.
    CITYBUS_ASSERT(transforms_.size() > 1, "PopTransform without a matching PushTransform");
    transforms_.pop_back();
    normalTransforms_.pop_back();
}

glm::vec3 MeshBuilder::ToWorld(const glm::vec3& p) const {
    return glm::vec3(transforms_.back() * glm::vec4(p, 1.0f));
}

glm::vec3 MeshBuilder::NormalToWorld(const glm::vec3& n) const {
    const glm::vec3 out = normalTransforms_.back() * n;
    const float length = glm::length(out);
    return length > 1e-12f ? out / length : kUp;
}

// Appends one entry to each of the five vertex arrays so they stay the same length. Colour and
// paint are copied now, so later SetColor or SetPaint calls leave this vertex alone.
std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal,
                                     const glm::vec2& uv) {
    positions_.push_back(ToWorld(position));
    normals_.push_back(NormalToWorld(normal));
    uvs_.push_back(uv);
    colors_.push_back(color_);
    paints_.push_back(paint_);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::vector<std::uint32_t>& indices = Indices();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Gives the face three vertices of its own, so no normal is shared with neighbours and edges stay
// hard. Texture coordinates come from the points before the transform.
void MeshBuilder::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const std::uint32_t ia = AddVertex(a, n, FaceUv(a, n));
    const std::uint32_t ib = AddVertex(b, n, FaceUv(b, n));
    const std::uint32_t ic = AddVertex(c, n, FaceUv(c, n));
    AddTriangle(ia, ib, ic);
}

void MeshBuilder::AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
        AddFlatTriangle(a, b, c);
    } else {
        AddFlatTriangle(a, c, b);
    }
}

void MeshBuilder::AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                          const glm::vec3& p3) {
    glm::vec3 n = FaceNormal(p0, p1, p2);
    // If p0, p1 and p2 are in line or two of them coincide, the first half has no area and the
    // second half supplies the normal.
    if (glm::length(glm::cross(p1 - p0, p2 - p0)) < 1e-12f) n = FaceNormal(p0, p2, p3);
    const std::uint32_t i0 = AddVertex(p0, n, FaceUv(p0, n));
    const std::uint32_t i1 = AddVertex(p1, n, FaceUv(p1, n));
    const std::uint32_t i2 = AddVertex(p2, n, FaceUv(p2, n));
    const std::uint32_t i3 = AddVertex(p3, n, FaceUv(p3, n));
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void MeshBuilder::AddQuadFacing(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                const glm::vec3& p3, const glm::vec3& outward) {
    // Summing both halves gives a usable direction even when one has no area. Reversing keeps p0
    // first, so the split still runs from p0 to p2.
    const glm::vec3 n = glm::cross(p1 - p0, p2 - p0) + glm::cross(p2 - p0, p3 - p0);
    if (glm::dot(n, outward) >= 0.0f) {
        AddQuad(p0, p1, p2, p3);
    } else {
        AddQuad(p0, p3, p2, p1);
    }
}

// Sums the fan's cross products to find which way the points run, then shares one set of vertices
// across the fan: six points give six vertices and four triangles. The points must span some area,
// because the sum is normalised directly.
void MeshBuilder::AddConvexPolygon(std::span<const glm::vec3> points, const glm::vec3& outward) {
    if (points.size() < 3) return;
    glm::vec3 n(0.0f);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        n += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
    }
    const bool reversed = glm::dot(n, outward) < 0.0f;
    const glm::vec3 normal = glm::normalize(reversed ? -n : n);
    std::vector<std::uint32_t> ids;
    ids.reserve(points.size());
    for (const glm::vec3& p : points)
        ids.push_back(AddVertex(p, normal, FaceUv(p, normal)));
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        if (reversed) {
            AddTriangle(ids[0], ids[i + 1], ids[i]);
        } else {
            AddTriangle(ids[0], ids[i], ids[i + 1]);
        }
    }
}

void MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size) {
    AddBox(center, size, 0u);
}

// Bit i of the mask matches entry i of `faces`, so the table's order must not change. A mask of 12
// (bits 2 and 3) leaves out top and bottom.
void MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size, unsigned skipFaces) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Each face: centre, then u and v with cross(u, v) = outward normal.
    struct Face {
        glm::vec3 c, u, v;
    };
    const Face faces[6] = {{center + x, y, z}, {center - x, z, y}, {center + y, z, x},
                           {center - y, x, z}, {center + z, x, y}, {center - z, y, x}};
    for (unsigned i = 0; i < 6; ++i) {
        if (skipFaces & (1u << i)) continue;
        const Face& f = faces[i];
        AddQuad(f.c - f.u - f.v, f.c + f.u - f.v, f.c + f.u + f.v, f.c - f.u + f.v);
    }
}

void MeshBuilder::AddCylinder(const glm::vec3& baseCenter, float radius, float height, int segments,
                              bool capTop, bool capBottom) {
    segments = std::max(segments, 3);
    const glm::vec3 up(0.0f, height, 0.0f);
    const float circumference = kTau * radius;
    std::vector<std::uint32_t> bottom, top;
    // Runs one past the last segment: the first and last columns share a place but need different
    // u, 0 and the full circumference, or the texture would run backwards across the seam. Eight
    // segments give nine columns.
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 ring = OnRing(angle, radius);
        const glm::vec3 normal = glm::normalize(OnRing(angle, 1.0f));
        const float u = circumference * static_cast<float>(i) / static_cast<float>(segments);
        bottom.push_back(AddVertex(baseCenter + ring, normal, glm::vec2(u, 0.0f)));
        top.push_back(AddVertex(baseCenter + ring + up, normal, glm::vec2(u, height)));
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(segments); ++i) {
        AddTriangle(bottom[i], bottom[i + 1], top[i + 1]);
        AddTriangle(bottom[i], top[i + 1], top[i]);
    }
    std::vector<glm::vec3> cap;
    for (int i = 0; i < segments; ++i) {
        cap.push_back(baseCenter +
                      OnRing(kTau * static_cast<float>(i) / static_cast<float>(segments), radius));
    }
    // Caps get their own vertices with flat normals, as the side vertices' normals point sideways.
    // The bottom must be added before the ring is lifted for the top.
    if (capBottom) AddConvexPolygon(cap, -kUp);
    if (capTop) {
        for (glm::vec3& p : cap)
            p += up;
        AddConvexPolygon(cap, kUp);
    }
}

void MeshBuilder::AddCylinderBetween(const glm::vec3& a, const glm::vec3& b, float radius,
                                     int segments) {
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    if (length < 1e-6f) return;
    // Turns the upright cylinder's +y onto the axis; the pushed frame puts its base at `a`.
    const glm::quat turn = Rotations::FromToRotation(kUp, axis / length);
    PushTransform(a, turn);
    AddCylinder(glm::vec3(0.0f), radius, length, segments);
    PopTransform();
}

void MeshBuilder::AddCone(const glm::vec3& baseCenter, float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const glm::vec3 tip = baseCenter + glm::vec3(0.0f, height, 0.0f);
    std::vector<glm::vec3> base;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each side face has its own tip vertex, so the faces keep separate normals there.
        AddFlatTriangle(baseCenter + OnRing(a0, radius), baseCenter + OnRing(a1, radius), tip);
        base.push_back(baseCenter + OnRing(a0, radius));
    }
    AddConvexPolygon(base, -kUp);
}

void MeshBuilder::AddSphere(const glm::vec3& center, const glm::vec3& radii, int segments,
                            int rings, bool flat) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Unit direction of a grid corner, from the bottom pole at ring 0 to the top pole at ring
    // `rings`. With 4 rings, ring 2 is the equator.
    auto at = [&](int ring, int segment) {
        const float lat =
            -kTau / 4.0f + kTau / 2.0f * static_cast<float>(ring) / static_cast<float>(rings);
        const float lon = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        return glm::vec3(std::cos(lat) * std::sin(lon), std::sin(lat),
                         std::cos(lat) * std::cos(lon));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 d0 = at(r, s), d1 = at(r, s + 1), d2 = at(r + 1, s + 1),
                            d3 = at(r + 1, s);
            const glm::vec3 p0 = center + d0 * radii, p1 = center + d1 * radii;
            const glm::vec3 p2 = center + d2 * radii, p3 = center + d3 * radii;
            if (flat) {
                // At the poles two corners of a cell coincide, p0 and p1 below, p2 and p3 above,
                // so one triangle is enough.
                if (r == 0) {
                    AddFlatTriangle(p0, p2, p3);
                } else if (r == rings - 1) {
                    AddFlatTriangle(p0, p1, p2);
                } else {
                    AddQuad(p0, p1, p2, p3);
                }
                continue;
            }
            // Dividing by the radii gives the true normal of a stretched sphere: with radii (2, 1,
            // 1) the direction (0.6, 0.8, 0) gives (0.3, 0.8, 0) before normalising.
            const auto n = [&](const glm::vec3& d) { return glm::normalize(d / radii); };
            const std::uint32_t i0 = AddVertex(p0, n(d0)), i1 = AddVertex(p1, n(d1));
            const std::uint32_t i2 = AddVertex(p2, n(d2)), i3 = AddVertex(p3, n(d3));
            if (r != 0) AddTriangle(i0, i1, i2);
            if (r != rings - 1) AddTriangle(i0, i2, i3);
        }
    }
}

void MeshBuilder::AddSideProfile(std::span<const glm::vec2> profileZY, float halfWidth) {
    if (profileZY.size() < 3) return;
    glm::vec2 centroid(0.0f);
    for (const glm::vec2& p : profileZY)
        centroid += p;
    centroid /= static_cast<float>(profileZY.size());
    const auto side = [](const glm::vec2& p, float x) { return glm::vec3(x, p.y, p.x); };
    const std::size_t count = profileZY.size();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2& a = profileZY[i];
        const glm::vec2& b = profileZY[(i + 1) % count];
        const glm::vec2 edge = b - a;
        if (glm::length(edge) < 1e-6f) continue;
        // Clockwise seen from +x: the outside lies to the left of travel.
        const glm::vec2 outward2(-edge.y, edge.x);
        // Profile points hold z in their x, so the pair is swapped back: an edge running 2
        // forward, (2, 0), gives (0, 2, 0), straight up.
        const glm::vec3 outward(0.0f, outward2.y, outward2.x);
        AddQuadFacing(side(a, halfWidth), side(b, halfWidth), side(b, -halfWidth),
                      side(a, -halfWidth), outward);
        AddTriangleFacing(side(centroid, halfWidth), side(a, halfWidth), side(b, halfWidth),
                          glm::vec3(1, 0, 0));
        AddTriangleFacing(side(centroid, -halfWidth), side(a, -halfWidth), side(b, -halfWidth),
                          glm::vec3(-1, 0, 0));
    }
}

// Each line point adds one vertex pair that the segments before and after share, so bends leave no
// gap: three points give six vertices and four triangles. Normals are straight up even where the
// line climbs.
void MeshBuilder::AddStrip(const Polyline& line, float fromOffset, float toOffset, float height) {
    const int count = line.PointCount();
    if (count < 2) return;
    const glm::vec3 lift(0.0f, height, 0.0f);
    std::uint32_t prevLeft = 0, prevRight = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 side = line.RightAt(i) * line.MiterScaleAt(i);
        const glm::vec3 p = line.Points()[static_cast<std::size_t>(i)] + lift;
        const float v = line.DistanceAt(i);
        const std::uint32_t left = AddVertex(p + side * fromOffset, kUp, glm::vec2(fromOffset, v));
        const std::uint32_t right = AddVertex(p + side * toOffset, kUp, glm::vec2(toOffset, v));
        if (i > 0) {
            AddTriangle(prevLeft, left, prevRight);
            AddTriangle(prevRight, left, right);
        }
        prevLeft = left;
        prevRight = right;
    }
}

void MeshBuilder::AddStripWall(const Polyline& line, float offset, float bottom, float top,
                               bool facingRight) {
    const int count = line.PointCount();
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec3 sideA = line.RightAt(i) * line.MiterScaleAt(i);
        const glm::vec3 sideB = line.RightAt(i + 1) * line.MiterScaleAt(i + 1);
        const glm::vec3 a = line.Points()[static_cast<std::size_t>(i)] + sideA * offset;
        const glm::vec3 b = line.Points()[static_cast<std::size_t>(i) + 1] + sideB * offset;
        // AddQuadFacing uses only which side this vector points to, so it needs no normalising.
        const glm::vec3 outward = (sideA + sideB) * (facingRight ? 1.0f : -1.0f);
        AddQuadFacing(a + glm::vec3(0, bottom, 0), b + glm::vec3(0, bottom, 0),
                      b + glm::vec3(0, top, 0), a + glm::vec3(0, top, 0), outward);
    }
}

void MeshBuilder::AppendSubMesh(const Mesh& mesh, int subMesh, const glm::mat4& matrix) {
    const Mesh::SubMesh range = mesh.GetSubMesh(subMesh);
    PushTransform(matrix);
    const float keepPaint = paint_;
    const glm::vec4 keepColor = color_;
    // Maps a source index to its new one, −1 while not copied. Vertices outside the range are left
    // out and shared ones stay shared: indices 4, 5, 6, 4, 6, 7 add four vertices.
    std::vector<std::int64_t> remap(mesh.positions.size(), -1);
    for (std::uint32_t k = 0; k < range.indexCount; ++k) {
        const std::uint32_t source = mesh.indices[range.indexStart + k];
        if (remap[source] < 0) {
            // AddVertex stamps the current colour and paint, so the source's values are put there
            // for each copy and the caller's restored at the end. Missing entries get the same
            // defaults as in Mesh::Apply.
            color_ = source < mesh.colors.size() ? mesh.colors[source] : glm::vec4(1.0f);
            paint_ = source < mesh.paint.size() ? mesh.paint[source] : 0.0f;
            const glm::vec3 n = source < mesh.normals.size() ? mesh.normals[source] : kUp;
            const glm::vec2 uv = source < mesh.uvs.size() ? mesh.uvs[source] : glm::vec2(0.0f);
            remap[source] = AddVertex(mesh.positions[source], n, uv);
        }
        Indices().push_back(static_cast<std::uint32_t>(remap[source]));
    }
    color_ = keepColor;
    paint_ = keepPaint;
    PopTransform();
}

int MeshBuilder::TriangleCount() const {
    std::size_t total = 0;
    for (const auto& indices : subIndices_)
        total += indices.size();
    return static_cast<int>(total / 3);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    BuildInto(*mesh);
    return mesh;
}

// Copies rather than moves, so the builder can go on adding and build again. The target keeps its
// name and id.
void MeshBuilder::BuildInto(Mesh& mesh) const {
    mesh.positions = positions_;
    mesh.normals = normals_;
    mesh.uvs = uvs_;
    mesh.colors = colors_;
    mesh.paint = paints_;
    mesh.indices.clear();
    mesh.subMeshes.clear();
    for (const auto& indices : subIndices_) {
        // The range starts where the joined list now ends, so it is recorded before the insert.
        // Lists of 6, 0 and 3 indices become (0, 6), (6, 0) and (6, 3).
        mesh.subMeshes.push_back(Mesh::SubMesh{static_cast<std::uint32_t>(mesh.indices.size()),
                                               static_cast<std::uint32_t>(indices.size())});
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
    }
    if (mesh.subMeshes.size() == 1) mesh.subMeshes.clear();
    mesh.Apply();
}

// Colour, paint slot and pushed transforms stay as they were. The sub-mesh must return to 0, as
// only one index list is left.
void MeshBuilder::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    paints_.clear();
    subIndices_.assign(1, {});
    subMesh_ = 0;
}
