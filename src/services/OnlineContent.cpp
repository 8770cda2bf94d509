/*
 * Reads texts and an app id from a JSON resource over built-in defaults. Load starts from a
 * default object and replaces one member at a time, so a bad value costs only itself and the
 * caller gets usable content even without a file.
 */
#include "services/OnlineContent.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {

constexpr std::size_t kLongestText = 400;

void ReadText(const nlohmann::json& file, const char* name, std::string& into) {
    const auto it = file.find(name);
    // The type test must precede `get_ref`, which throws on anything but a string. The size is in
    // bytes, so an accented UTF-8 letter counts more than once towards the 400.
    if (it != file.end() && it->is_string() && !it->get_ref<const std::string&>().empty() &&
        it->get_ref<const std::string&>().size() <= kLongestText) {
        into = it->get<std::string>();
        return;
    }
    Debug::LogError(std::string(OnlineContent::kPath) + ": \"" + name +
                    "\" is missing or not a short text; kept \"" + into + "\"");
}

}  // namespace

OnlineContent OnlineContent::Load() {
    OnlineContent content;
    const nlohmann::json* file = Resources::LoadJson(kPath);
    if (!file || !file->is_object()) {
        Debug::LogError(std::string(kPath) + " is missing or not a JSON object; the defaults hold");
        return content;
    }
    ReadText(*file, "pageUrl", content.pageUrl);
    ReadText(*file, "shareText", content.shareText);
    ReadText(*file, "shareLink", content.shareLink);
    ReadText(*file, "mailSubject", content.mailSubject);
    const auto id = file->find("appId");
    // Accepts 1 to 999,999,999. The value is compared as `long long` before it is narrowed, so a
    // huge number is refused instead of wrapping into a valid `int`.
    if (id != file->end() && id->is_number_integer() && id->get<long long>() > 0 &&
        id->get<long long>() < 1'000'000'000)
        content.appId = id->get<int>();
    else
        Debug::LogError(std::string(kPath) + ": \"appId\" is not a positive number; kept 1");
    return content;
}
