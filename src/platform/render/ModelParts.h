#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GameObject;
class LensFlare;
class Material;
class Mesh;
class Transform;

/// The two pieces every generated model is put together from: a part (a
/// child object drawing a mesh, one material per sub-mesh) and a lamp's
/// flare. The bus, the traffic cars, the city's streets and furniture and
/// the demo scene all place theirs through here.
class ModelParts {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    /// The shared materials of `MaterialLibrary` with these names, in order.
    static Materials Named(std::initializer_list<const char*> names);

    /// A child `name` of `parent` at local position `at`, turned `yawDegrees`
    /// about y, with a `MeshRenderer` drawing `mesh`. It keeps the default
    /// layer and casts shadows; callers change either afterwards.
    static GameObject* Part(Transform& parent, const std::string& name,
                            std::shared_ptr<const Mesh> mesh, Materials materials,
                            const glm::vec3& at = glm::vec3(0.0f), float yawDegrees = 0.0f);

    /// A lamp's directional flare, child `name` of `parent` at `at`, shining
    /// along the parent's +z or, for a rear lamp, along −z. It starts dark
    /// (brightness 0): the lamp's owner lights it.
    static LensFlare* Flare(Transform& parent, const std::string& name, const glm::vec3& at,
                            const glm::vec4& color, float sizeMetres, bool rear);

    /// A street lamp's light, child "LampLight" of `parent` at `at`: a warm
    /// point light with its flare, both lit only at night (`NightLamp`).
    static GameObject* StreetLampLight(Transform& parent, const glm::vec3& at);
};
