#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class Texture2D;

/// Pictures packed into one atlas texture, each registered as a UI sprite
/// by name (`UISprites`). Rows are kept top-first, as the UI draws them;
/// every picture is padded and its edge pixels repeated into the padding so
/// filtering never bleeds a neighbour in. A sheet can be written to bytes
/// and read back (the game keeps its generated pictures in a cache).
class SpriteSheet {
public:
    struct Picture {
        std::string name;
        int width = 0;
        int height = 0;
        /// Straight-alpha RGBA, rows from the top.
        std::vector<unsigned char> rgba;
        /// Sliced images keep this many pixels of each edge (0: not sliced)
        /// and draw them `borderUnits` canvas units wide.
        float border = 0.0f;
        float borderUnits = 0.0f;
    };
    struct Region {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        float border = 0.0f, borderUnits = 0.0f;
    };

    /// Packs the pictures (tallest first, in shelves) into the smallest
    /// power-of-two square that holds them, at most `maxSize` a side;
    /// nullopt when they do not fit.
    static std::optional<SpriteSheet> Pack(const std::vector<Picture>& pictures,
                                           int maxSize = 4096);
    /// A PNG file as a picture; nullopt (with the reason) when unreadable.
    static std::optional<Picture> ReadPng(const std::string& path, const std::string& name,
                                          std::string& error);

    /// Registers every region as a sprite named `prefix` + its name.
    void Register(const std::string& prefix = {}) const;

    std::vector<std::uint8_t> Serialize() const;
    /// Nullopt for bytes that are not a whole sheet.
    static std::optional<SpriteSheet> Deserialize(const std::vector<std::uint8_t>& bytes);

    int size() const { return size_; }
    const std::vector<Region>& regions() const { return regions_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int size_ = 0;
    std::vector<Region> regions_;
    std::vector<std::uint8_t> pixels_;
    mutable std::shared_ptr<Texture2D> texture_;
};
