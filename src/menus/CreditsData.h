#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// What the credits screen lists: the game's links and every library the
/// game is made with, with its licence. The data asset content/credits.json:
///
///     { "homepage": "https://…", "devPage": "https://…",
///       "rateUrlAndroid": "https://…", "supportEmail": "support@…",
///       "project": "citybus", "projectLicence": "MIT",
///       "libraries": [ { "name": "SDL2", "licence": "zlib",
///                        "text": "Credits/SDL2" }, … ] }
///
/// A library's "text" is the key of what it does for the game, in the
/// player's language. Every field but the links is required.
class CreditsData {
public:
    static constexpr const char* kPath = "credits";

    struct Library {
        std::string name;
        std::string licence;
        std::string text;
    };

    std::string homepage;
    std::string devPage;
    std::string rateUrlAndroid;
    std::string supportEmail;
    std::string project;
    std::string projectLicence;
    std::vector<Library> libraries;

    /// The asset at `path` under content/, or nothing with the reason logged.
    static std::optional<CreditsData> Load(std::string_view path = kPath);
    /// Reads an asset's fields; false with every problem in `error`.
    static bool Read(const nlohmann::json& asset, const std::string& where, CreditsData& out,
                     std::string& error);
};
