/*
 * Reads point lists and layer masks from JSON into a local value first and assigns `out` only when
 * the whole list was good, so a failed read leaves the caller's value as it was.
 */
#include "roads/detail/TrafficJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace TrafficDetail {

void Vec3List(JsonFields& fields, const char* key, std::vector<glm::vec3>& out) {
    const nlohmann::json* list = fields.Array(key);
    if (!list) return;
    std::vector<glm::vec3> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        // Once `good` turns false the loop stops, so entries of a wrong shape are never indexed.
        bool good = entry.is_array() && entry.size() == 3;
        glm::vec3 v(0.0f);
        for (std::size_t k = 0; good && k < 3; ++k) {
            good = entry[k].is_number() && std::isfinite(entry[k].get<double>());
            if (good) v[static_cast<int>(k)] = entry[k].get<float>();
        }
        if (!good) return fields.Fail(where, "must be three finite numbers");
        read.push_back(v);
    }
    out = std::move(read);
}

void Layers(JsonFields& fields, const char* key, LayerMask& out) {
    const nlohmann::json* list = fields.Array(key);
    if (!list) return;
    LayerMask mask = LayerMask::Nothing();
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_string()) return fields.Fail(key, "must be a list of layer names");
        // The leading :: is needed: inside this namespace plain Layers means the function itself.
        const int layer = ::Layers::NameToLayer(entry.get<std::string>());
        if (layer < 0)
            return fields.Fail(key, "names no layer \"" + entry.get<std::string>() + "\"");
        // Layer 8 sets bit 8, 256; naming a layer twice changes nothing.
        mask.value |= 1u << layer;
    }
    out = mask;
}

}  // namespace TrafficDetail
