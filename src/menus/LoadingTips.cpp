/*
 * Shows a randomly picked tip; both lookups go through Texts, which yields null unless the file
 * exists and holds an object under "tips".
 */
#include "menus/LoadingTips.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Text.h"

namespace {

const nlohmann::json* Texts() {
    const nlohmann::json* file = Resources::Exists(std::string(LoadingTips::kTextsPath) + ".json")
                                     ? Resources::LoadJson(LoadingTips::kTextsPath)
                                     : nullptr;
    if (!file || !file->is_object() || !file->contains("tips") || !(*file)["tips"].is_object())
        return nullptr;
    return &(*file)["tips"];
}

}  // namespace

std::string LoadingTips::TipText(const std::string& key) {
    const nlohmann::json* texts = Texts();
    // A value that isn't a string counts as a missing tip, so get can't throw on it.
    if (!texts || !texts->contains(key) || !(*texts)[key].is_string()) return "";
    return (*texts)[key].get<std::string>();
}

std::vector<std::string> LoadingTips::AllTips() {
    std::vector<std::string> keys;
    if (const nlohmann::json* texts = Texts()) {
        for (auto it = texts->begin(); it != texts->end(); ++it)
            keys.push_back(it.key());
    }
    return keys;
}

void LoadingTips::OnEnable() {
    // The fallback is stored in the component's own list, so the next enable finds it filled and
    // doesn't collect the keys again.
    if (tips.empty()) tips = AllTips();
    if (tips.empty()) {
        Debug::LogWarning("the loading screen has no tips (" + std::string(kTextsPath) + ".json)");
        return;
    }
    // The return above guarantees at least one entry to draw from.
    const std::string& key =
        tips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tips.size())))];
    if (Text* text = textLabel.Get()) text->SetText(TipText(key));
}
