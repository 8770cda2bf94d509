#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "roads/BakedJson.h"

/// A baked city file, `<city>.baked.json` beside the city file: what
/// `citybus bake` makes from the authored city and the game reads at play.
///
///     { "format": "citybus-baked-city", "version": 1, "city": "testtown",
///       "roads": { … },          // BakedRoads
///       …                        // further sections of later bake steps }
///
/// Sections are looked up by name, so bake steps can add their own.
class BakedCityFile {
public:
    static constexpr const char* kFormat = "citybus-baked-city";
    static constexpr int kVersion = 1;

    BakedCityFile();
    ~BakedCityFile();
    BakedCityFile(BakedCityFile&&) noexcept;
    BakedCityFile& operator=(BakedCityFile&&) noexcept;

    /// "dir/testtown.json" → "dir/testtown.baked.json".
    static std::string PathFor(const std::string& cityPath);

    /// Reads the file; on failure `error` names the file and the problem.
    bool Load(const std::string& path, std::string& error);
    /// The same for file contents; `fileName` is used in messages.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);

    /// The name of the city it was baked from.
    const std::string& City() const { return city_; }
    const std::string& FileName() const { return fileName_; }
    /// A section by name, or null.
    const BakedJson* Section(std::string_view name) const;

    /// Writes `text` to `path` as the game writes its saves (AtomicFile):
    /// a temporary file renamed into place; a path that is not a regular
    /// file is refused.
    static bool WriteAtomically(const std::string& path, const std::string& text,
                                std::string& error);

private:
    std::unique_ptr<BakedJson> document_;
    std::string city_;
    std::string fileName_;
};
