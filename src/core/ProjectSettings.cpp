/*
 * Applies the project's settings file to the global Layers table: first the names of layers, then
 * the pairs of layers that ignore each other. The pairs refer to layers by name, so the names have
 * to be set before they are looked up. Both sections are optional, and the first bad entry is
 * logged and ends the whole run with false.
 */
#include "core/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"

namespace {

bool ApplyLayerNames(const nlohmann::json& layers, const std::string& file) {
    if (!layers.is_object()) {
        Debug::LogError(file + ": \"layers\" must be an object of number -> name");
        return false;
    }
    for (const auto& [number, name] : layers.items()) {
        // Stays -1 when the key is no number or too large for an int, so the range check below
        // refuses both cases with the same message.
        int layer = -1;
        try {
            layer = std::stoi(number);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer >= Layers::kCount || !name.is_string()) {
            Debug::LogError(file + ": layer \"" + number +
                            "\" is not a layer number 0-31 with a name");
            return false;
        }
        // Names take effect one by one; those ahead of a bad entry are already set when the
        // function returns false.
        Layers::SetLayerName(layer, name.get<std::string>());
    }
    return true;
}

bool ApplyIgnoredPairs(const nlohmann::json& pairs, const std::string& file) {
    if (!pairs.is_array()) {
        Debug::LogError(file + ": \"ignoreCollisions\" must be a list of layer-name pairs");
        return false;
    }
    for (const auto& pair : pairs) {
        // Checked before the strings are taken out, since get<std::string>() throws on any other
        // type. A badly shaped entry becomes -1 and shares the message for unknown names.
        const bool shaped =
            pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
        const int a = shaped ? Layers::NameToLayer(pair[0].get<std::string>()) : -1;
        const int b = shaped ? Layers::NameToLayer(pair[1].get<std::string>()) : -1;
        if (a < 0 || b < 0) {
            Debug::LogError(file + ": ignoreCollisions entry " + pair.dump() +
                            " names no two layers");
            return false;
        }
        Layers::IgnoreLayerCollision(a, b, true);
    }
    return true;
}

}  // namespace

bool ProjectSettings::Apply(const std::string& contentPath) {
    const nlohmann::json* settings = Resources::LoadJson(contentPath);
    if (!settings || !settings->is_object()) return false;
    const std::string file = Resources::PathOf(contentPath);
    // contains() comes first because operator[] on a const object requires the key to exist.
    if (settings->contains("layers") && !ApplyLayerNames((*settings)["layers"], file)) return false;
    if (settings->contains("ignoreCollisions") &&
        !ApplyIgnoredPairs((*settings)["ignoreCollisions"], file)) {
        return false;
    }
    return true;
}
