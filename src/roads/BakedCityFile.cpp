/*
 * Loads a baked city's JSON and checks its format, version and city name before keeping it; the
 * contents of the sections are left to whoever asks for them. `Load` reads the text and hands it
 * to `Parse`, which works in locals and fills the members only at the end.
 */
#include "roads/BakedCityFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonText.h"
#include "platform/storage/AtomicFile.h"
#include "roads/CityNumbers.h"

// Defined here, after the JSON header, because destroying or replacing the `unique_ptr` needs the
// complete document type.
BakedCityFile::BakedCityFile() = default;
BakedCityFile::~BakedCityFile() = default;
BakedCityFile::BakedCityFile(BakedCityFile&&) noexcept = default;
BakedCityFile& BakedCityFile::operator=(BakedCityFile&&) noexcept = default;

std::string BakedCityFile::PathFor(const std::string& cityPath) {
    std::filesystem::path path(cityPath);
    // Only the last extension is replaced: "a.b.json" becomes "a.b.baked.json".
    path.replace_extension(".baked.json");
    return path.string();
}

bool BakedCityFile::Load(const std::string& path, std::string& error) {
    const AtomicFile::Text file = AtomicFile::ReadText(path);
    if (!file.result) {
        error = path + ": cannot be read: " + file.result.reason;
        return false;
    }
    return Parse(file.text, path, error);
}

bool BakedCityFile::Parse(const std::string& text, const std::string& fileName,
                          std::string& error) {
    auto document = std::make_unique<BakedJson>();
    if (!JsonText::Parse(text, *document, error)) {
        error = fileName + ": " + error;
        return false;
    }
    std::string problem;
    FloatJsonFields top(*document, "baked city", problem);
    CityNumbers::Limit(top);
    std::string format;
    int version = 0;
    std::string city;
    top.Require({"format", "version", "city"});
    top.String("format", format);
    if (top.Ok() && format != kFormat)
        top.Fail("format", "must be \"" + std::string(kFormat) + "\"");
    // Equal bounds accept exactly one version.
    top.Int("version", version, kVersion, kVersion);
    top.String("city", city);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    // Reached only when the checks above passed, so a failed parse leaves an earlier document, its
    // city and its file name in place.
    document_ = std::move(document);
    city_ = std::move(city);
    fileName_ = fileName;
    return true;
}

const BakedJson* BakedCityFile::Section(std::string_view name) const {
    // Null before a successful parse. A returned pointer leads into `document_`, so the next
    // successful parse invalidates it.
    if (!document_ || !document_->is_object()) return nullptr;
    auto found = document_->find(std::string(name));
    return found == document_->end() ? nullptr : &*found;
}

bool BakedCityFile::WriteAtomically(const std::string& path, const std::string& text,
                                    std::string& error) {
    const AtomicFile::Result written = AtomicFile::Write(path, std::string_view(text));
    if (!written) error = written.message;
    return written.Ok();
}
