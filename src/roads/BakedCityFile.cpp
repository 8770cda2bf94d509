#include "roads/BakedCityFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"

BakedCityFile::BakedCityFile() = default;
BakedCityFile::~BakedCityFile() = default;
BakedCityFile::BakedCityFile(BakedCityFile&&) noexcept = default;
BakedCityFile& BakedCityFile::operator=(BakedCityFile&&) noexcept = default;

std::string BakedCityFile::PathFor(const std::string& cityPath) {
    std::filesystem::path path(cityPath);
    path.replace_extension(".baked.json");
    return path.string();
}

bool BakedCityFile::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

bool BakedCityFile::Parse(const std::string& text, const std::string& fileName,
                          std::string& error) {
    auto document = std::make_unique<BakedJson>();
    try {
        *document = BakedJson::parse(text);
    } catch (const nlohmann::json::exception& problem) {
        error = fileName + ": not valid JSON: " + problem.what();
        return false;
    }
    std::string problem;
    FloatJsonFields top(*document, "baked city", problem);
    std::string format;
    int version = 0;
    std::string city;
    top.Require({"format", "version", "city"});
    top.String("format", format);
    if (top.Ok() && format != kFormat)
        top.Fail("format", "must be \"" + std::string(kFormat) + "\"");
    top.Int("version", version, kVersion, kVersion);
    top.String("city", city);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    document_ = std::move(document);
    city_ = std::move(city);
    fileName_ = fileName;
    return true;
}

const BakedJson* BakedCityFile::Section(std::string_view name) const {
    if (!document_ || !document_->is_object()) return nullptr;
    auto found = document_->find(std::string(name));
    return found == document_->end() ? nullptr : &*found;
}

bool BakedCityFile::WriteAtomically(const std::string& path, const std::string& text,
                                    std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            error = temporary + ": cannot be written";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        error = path + ": cannot be replaced: " + failure.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
