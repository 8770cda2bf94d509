/*
 * Turns a folder of JSON files into tutorial hints. `LoadFolder` collects and sorts the file
 * names, then passes each parsed file to `FromJson`, which reads the fields and leaves rectangles
 * to `ReadRect`. Errors inside the helpers travel as JSON exceptions up to `FromJson`, which turns
 * them into a text, so one bad file costs only its own hint.
 */
#include "menus/TutorialData.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {
using nlohmann::json;

// A missing entry or one that is not a number throws, which rejects the whole hint; entries after
// the second are ignored.
glm::vec2 Pair(const json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

TutorialData::RectData ReadRect(const json& r) {
    TutorialData::RectData rect;
    rect.bottomLeftAnchorX = r.at("bottomLeftAnchorX").get<float>();
    rect.bottomLeftAnchorY = r.at("bottomLeftAnchorY").get<float>();
    rect.bottomLeftOffset = Pair(r.at("bottomLeftOffset"));
    rect.topRightAnchorX = r.at("topRightAnchorX").get<float>();
    rect.topRightAnchorY = r.at("topRightAnchorY").get<float>();
    rect.topRightOffset = Pair(r.at("topRightOffset"));
    const json& c = r.at("color");
    rect.color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                  c.at(3).get<float>()};
    // Other texts than "Dotted" give a continuous line without an error, as does a missing field.
    rect.lineType = r.value("lineType", std::string("Continous")) == "Dotted"
                        ? TutorialData::LineType::Dotted
                        : TutorialData::LineType::Continous;
    return rect;
}
}  // namespace

std::optional<TutorialData> TutorialData::FromJson(const json& asset, std::string& error) {
    try {
        TutorialData d;
        d.id = asset.at("id").get<std::string>();
        // Fields read with `value` may be absent, here and for `maxWaitDist` and `rects`; those
        // read with `at` must be present.
        d.nextTutorialId = asset.value("nextTutorialId", std::string());
        d.tutorialText = asset.at("tutorialText").get<std::string>();
        d.anchorPositionX = asset.at("anchorPositionX").get<float>();
        d.anchorPositionY = asset.at("anchorPositionY").get<float>();
        d.popupPosition = Pair(asset.at("popupPosition"));
        d.popupSize = Pair(asset.at("popupSize"));
        d.pauseGame = asset.at("pauseGame").get<bool>();
        d.pauseDelayTime = asset.at("pauseDelayTime").get<float>();
        d.waitForStop = asset.at("waitForStop").get<bool>();
        d.maxWaitDist = asset.value("maxWaitDist", 2.0f);
        for (const json& r : asset.value("rects", json::array()))
            d.rects.push_back(ReadRect(r));
        return d;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::vector<TutorialData> TutorialData::LoadFolder(const std::string& contentFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code passed, a folder that cannot be opened gives an empty loop, and so no
    // hints, where it would otherwise throw.
    for (const auto& entry : fs::directory_iterator(Resources::PathOf(contentFolder), ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // The order of a directory listing is unspecified, so sorting keeps the hints in a repeatable
    // order.
    std::sort(names.begin(), names.end());
    std::vector<TutorialData> hints;
    for (const std::string& name : names) {
        const std::string path = contentFolder + "/" + name;
        const json* asset = Resources::LoadJson(path);
        // This text stands when `LoadJson` gives null, since `FromJson` is then not called to
        // replace it.
        std::string error = "not JSON";
        std::optional<TutorialData> hint = asset ? FromJson(*asset, error) : std::nullopt;
        if (hint)
            hints.push_back(std::move(*hint));
        else
            Debug::LogWarning("The hint " + path + ".json cannot be read: " + error);
    }
    return hints;
}
