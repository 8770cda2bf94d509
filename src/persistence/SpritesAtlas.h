#pragma once
#include <string>
#include <vector>

/// Pictures kept as PNG files in a content folder (an "atlas":
/// "VehicleRenders/" holds the garage's and the lines panel's bus renders,
/// "CitiesPhotos/" the city cards), packed into one texture on the first
/// request for that atlas and kept. `GetSprite` answers the UI sprite name
/// of a picture ("VehicleRenders/bus1"), or "" when the atlas has no
/// picture of that name.
class SpritesAtlas {
public:
    static SpritesAtlas& GetInstance();
    /// Forgets the loaded atlases (tests; their sprites stay registered).
    static void ResetInstance();

    std::string GetSprite(const std::string& atlasName, const std::string& spriteName);
    /// The picture names of an atlas, loading it when needed.
    std::vector<std::string> SpriteNames(const std::string& atlasName);

private:
    struct Atlas {
        std::string name;
        std::vector<std::string> sprites;
    };
    const Atlas& Load(const std::string& atlasName);
    std::vector<Atlas> atlases_;
};
