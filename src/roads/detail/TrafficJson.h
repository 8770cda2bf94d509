#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/runtime/Layers.h"
#include "platform/serialization/JsonFields.h"

/// Reading helpers for the traffic content (car templates, the city's
/// traffic sections) on top of JsonFields.
namespace TrafficDetail {

/// A list of points ([[x, y, z], …]) at `key`; `out` keeps its value when
/// the key is missing. Errors name `fields`' element and the entry.
void Vec3List(JsonFields& fields, const char* key, std::vector<glm::vec3>& out);

/// A layer mask from a list of layer names at `key`; an unknown name is
/// an error.
void Layers(JsonFields& fields, const char* key, LayerMask& out);

/// The objects of the array at `key`, each read by `read(entry)` with a
/// reader of its own whose place names the entry ("spawnPoints[3]").
template <class Read>
void ObjectList(JsonFields& fields, const char* key, Read read) {
    const nlohmann::json* list = fields.Array(key);
    for (std::size_t i = 0; list && i < list->size() && fields.Ok(); ++i) {
        JsonFields entry =
            fields.Nested((*list)[i], fields.Where() + ": " + key + "[" + std::to_string(i) + "]");
        read(entry);
    }
}

}  // namespace TrafficDetail
