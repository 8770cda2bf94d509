/*
 * Loads the credits asset and turns its JSON into a CreditsData. Load fetches the document and
 * logs what Read reports; Read checks the fields, collecting problems as it goes instead of
 * stopping at the first. The caller gets either a complete object or nothing.
 */
#include "menus/CreditsData.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

using Need = JsonNeed;

std::optional<CreditsData> CreditsData::Load(std::string_view path) {
    std::string why;
    const nlohmann::json* asset = Resources::LoadJson(path, &why);
    if (!asset) return std::nullopt;
    CreditsData credits;
    std::string error;
    if (!Read(*asset, std::string(path) + ".json", credits, error)) {
        Debug::LogError(error);
        return std::nullopt;
    }
    return credits;
}

bool CreditsData::Read(const nlohmann::json& asset, const std::string& where, CreditsData& out,
                       std::string& error) {
    // Filled apart from `out`, which is assigned only after the checks pass, so a failed read
    // leaves the caller's object as it was.
    CreditsData read;
    JsonFields fields(asset, where, JsonFieldStyle::Listed);
    fields.String("homepage", read.homepage);
    fields.String("devPage", read.devPage);
    fields.String("rateUrlAndroid", read.rateUrlAndroid);
    fields.String("supportEmail", read.supportEmail);
    fields.String("project", read.project, Need::NonEmpty);
    fields.String("projectLicence", read.projectLicence, Need::NonEmpty);
    if (const nlohmann::json* list = fields.Array("libraries", Need::NonEmpty)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string place = "libraries[" + std::to_string(i) + "]";
            const nlohmann::json& entry = (*list)[i];
            if (!entry.is_object()) {
                fields.Fail(place, "is not an object");
                // Goes on to the next entry, so one bad library does not hide problems in those
                // after it.
                continue;
            }
            JsonFields library(entry, place, JsonFieldStyle::Content);
            Library item;
            library.String("name", item.name, Need::NonEmpty);
            library.String("licence", item.licence, Need::NonEmpty);
            library.String("text", item.text, Need::NonEmpty);
            library.Finish();
            // The entry has its own reader, so its problems are copied to the outer one with their
            // place in front, as in "libraries[2]: ...". That also makes the whole read fail
            // below.
            for (const std::string& problem : library.Problems())
                fields.AddProblem(place + ": " + problem);
            if (library.Ok()) read.libraries.push_back(std::move(item));
        }
    }
    fields.Finish();
    if (!fields.Ok()) {
        error = fields.Message();
        return false;
    }
    out = std::move(read);
    return true;
}
