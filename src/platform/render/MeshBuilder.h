#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Mesh;
class Polyline;

/// Builds meshes from primitive pieces: the one tool behind every generated
/// model (roads, buildings, trees, lamps, buses, cars, figures).
///
/// What is added takes the current attributes (sub-mesh, colour, paint
/// slot) and is placed by the current transform (positions and normals).
/// Faces are flat-shaded unless a piece says otherwise; texture coordinates
/// are in metres of the piece's own frame (walls: along the wall and up;
/// floors: x and z), so tiling textures keep their size.
///
///     MeshBuilder b;
///     b.SetColor({0.8f, 0.8f, 0.75f, 1});
///     b.AddBox({0, 5, 0}, {10, 10, 8});
///     std::shared_ptr<Mesh> mesh = b.Build("House");
class MeshBuilder {
public:
    MeshBuilder();

    // --- attributes of what is added next --------------------------------
    /// Triangles added from now on go to sub-mesh `index` (0, 1, …).
    void SetSubMesh(int index);
    void SetColor(const glm::vec4& color) { color_ = color; }
    const glm::vec4& Color() const { return color_; }
    /// 0: keep the vertex colour; 1…3: the material's "_Color0"…"_Color2".
    void SetPaint(int slot) { paint_ = static_cast<float>(slot); }

    // --- placement ------------------------------------------------------------
    /// Multiplies `matrix` onto the current transform until the matching Pop.
    void PushTransform(const glm::mat4& matrix);
    void PushTransform(const glm::vec3& position, const glm::quat& rotation,
                       const glm::vec3& scale = glm::vec3(1.0f));
    void PopTransform();

    // --- raw vertices and triangles --------------------------------------
    /// A vertex in the current frame; returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec2& uv = glm::vec2(0.0f));
    /// A triangle of existing vertices, clockwise seen from its front.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // --- flat faces ---------------------------------------------------------
    /// A flat triangle, clockwise seen from its front.
    void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    /// The same triangle with the winding chosen so that it faces `outward`.
    void AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& outward);
    /// A flat quad p0 → p1 → p2 → p3, clockwise seen from its front.
    void AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                 const glm::vec3& p3);
    /// The same quad with the winding chosen so that it faces `outward`.
    void AddQuadFacing(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                       const glm::vec3& p3, const glm::vec3& outward);
    /// A flat convex polygon facing `outward` (a fan from its first point).
    void AddConvexPolygon(std::span<const glm::vec3> points, const glm::vec3& outward);

    // --- solids ---------------------------------------------------------------
    /// An axis-aligned box (in the current frame) around `center`.
    void AddBox(const glm::vec3& center, const glm::vec3& size);
    /// A box with its faces left out by mask: bit 0 +x, 1 −x, 2 +y, 3 −y, 4 +z, 5 −z.
    void AddBox(const glm::vec3& center, const glm::vec3& size, unsigned skipFaces);
    /// An upright cylinder standing on `baseCenter`; smooth sides.
    void AddCylinder(const glm::vec3& baseCenter, float radius, float height, int segments,
                     bool capTop = true, bool capBottom = true);
    /// A cylinder whose axis runs from `a` to `b` (wheels, poles, arms).
    void AddCylinderBetween(const glm::vec3& a, const glm::vec3& b, float radius, int segments);
    /// An upright cone (tip up) standing on `baseCenter`.
    void AddCone(const glm::vec3& baseCenter, float radius, float height, int segments);
    /// A sphere; `flat` gives the faceted look of the game's low-poly trees.
    void AddSphere(const glm::vec3& center, const glm::vec3& radii, int segments, int rings,
                   bool flat);
    /// A side profile in (z forward, y up), listed clockwise as seen from the
    /// right (+x), extruded across x from −halfWidth to +halfWidth and capped.
    /// The profile must be star-shaped around its centroid (car bodies are).
    void AddSideProfile(std::span<const glm::vec2> profileZY, float halfWidth);

    // --- strips along a polyline (roads, markings, kerbs) -------------------
    /// An upward-facing strip between two sideways offsets from the line
    /// (metres, right of travel positive; `fromOffset` < `toOffset`), raised
    /// by `height`. Texture v runs along the line in metres.
    void AddStrip(const Polyline& line, float fromOffset, float toOffset, float height);
    /// A vertical wall along the line at a sideways offset, between two
    /// heights, facing right of travel (`facingRight`) or left.
    void AddStripWall(const Polyline& line, float offset, float bottom, float top,
                      bool facingRight);

    // --- other meshes -----------------------------------------------------------
    /// Copies sub-mesh `subMesh` of `mesh` into the current sub-mesh, moved
    /// by `matrix` then by the current transform (static batching).
    void AppendSubMesh(const Mesh& mesh, int subMesh, const glm::mat4& matrix);

    // --- output -----------------------------------------------------------------
    int VertexCount() const { return static_cast<int>(positions_.size()); }
    int TriangleCount() const;
    bool IsEmpty() const { return TriangleCount() == 0; }
    /// The mesh built so far, applied (bounds computed). Sub-meshes up to
    /// the highest one used are present, empty ones included.
    std::shared_ptr<Mesh> Build(std::string name) const;
    void BuildInto(Mesh& mesh) const;
    void Clear();

private:
    glm::vec3 ToWorld(const glm::vec3& p) const;
    glm::vec3 NormalToWorld(const glm::vec3& n) const;
    std::vector<std::uint32_t>& Indices();

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<float> paints_;
    std::vector<std::vector<std::uint32_t>> subIndices_;
    std::vector<glm::mat4> transforms_;
    std::vector<glm::mat3> normalTransforms_;
    glm::vec4 color_{1.0f};
    float paint_ = 0.0f;
    int subMesh_ = 0;
};
