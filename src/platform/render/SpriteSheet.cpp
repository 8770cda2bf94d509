/*
 * Packs pictures into one square RGBA atlas, publishes each as a named UI sprite, and converts the
 * atlas to and from a flat byte form. `Pack` lets `Place` lay out the regions at growing sizes and
 * copies the pixels only once a layout fits. `Deserialize` fills the same side, regions and pixels
 * from bytes, so `Register` and `Serialize` work alike on either result. Regions give the picture
 * without its padding.
 */
#include "platform/render/SpriteSheet.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <stb_image.h>

#include "platform/render/Texture2D.h"
#include "platform/render/UISprites.h"

namespace {

// Added on every side: a 10 × 6 picture takes a 14 × 10 box.
constexpr int kPadding = 2;
constexpr std::uint32_t kMagic = 0x53425343u;  // "CSBS"
// `Deserialize` refuses any other number, so raise it when the layout written by `Serialize`
// changes, or older bytes would be misread.
constexpr std::uint32_t kFormat = 1;
/// No sheet a side larger (bounds what a cache file can ask for).
constexpr int kLargestSheet = 8192;

// Lowest byte first by shifting, so the bytes are the same on every host: 300 becomes 2C 01 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Stores the bit pattern, not a rounded number, so `Reader::Float` gets back exactly the same
// value.
void PutFloat(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put(out, bits);
}

// Reads back what `Put` and `PutFloat` wrote. A read past the end returns 0, leaves `at` where it
// is and clears `ok`, which is not set again, so several reads can share one check. It refers to
// the vector, which must outlive it.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;
    std::uint32_t U32() {
        if (at + 4 > bytes.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
        return v;
    }
    float Float() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

/// Places the pictures in shelves on a square `size` wide; false when one
/// does not fit.
bool Place(const std::vector<SpriteSheet::Picture>& pictures, const std::vector<std::size_t>& order,
           int size, std::vector<SpriteSheet::Region>& regions) {
    // Starts afresh, since a failed try at a smaller size leaves some regions filled. They are
    // indexed like `pictures`, not in placing order.
    regions.assign(pictures.size(), {});
    int x = 0, y = 0, shelf = 0;
    for (const std::size_t i : order) {
        const int w = pictures[i].width + 2 * kPadding, h = pictures[i].height + 2 * kPadding;
        if (w > size) return false;
        // Starts a new shelf below the tallest box of this one. On a 64 square, two 40 × 20
        // pictures have 44 × 24 boxes; the second would end at 88, so it moves to y 24 and its
        // region starts at (2, 26).
        if (x + w > size) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > size) return false;
        regions[i] = {pictures[i].name,       x + kPadding,       y + kPadding,
                      pictures[i].width,      pictures[i].height, pictures[i].border,
                      pictures[i].borderUnits};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::Pack(const std::vector<Picture>& pictures, int maxSize) {
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a].height > pictures[b].height;
    });
    // The copy below relies on this: an empty side would give `std::clamp` a reversed range, and a
    // short buffer would be read past its end.
    for (const Picture& p : pictures) {
        if (p.width <= 0 || p.height <= 0 ||
            p.rgba.size() != static_cast<std::size_t>(p.width * p.height * 4))
            return std::nullopt;
    }
    SpriteSheet sheet;
    int size = 64;
    // With `maxSize` 4096 the tries are 64, 128 and so on up to 4096, then it gives up. An empty
    // list fits at once and gives a 64 square without regions.
    while (!Place(pictures, order, size, sheet.regions_)) {
        size *= 2;
        if (size > std::min(maxSize, kLargestSheet)) return std::nullopt;
    }
    sheet.size_ = size;
    sheet.pixels_.assign(static_cast<std::size_t>(size * size * 4), 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const Region& r = sheet.regions_[i];
        // Each pixel of the padded box takes the nearest pixel of the picture.
        for (int y = -kPadding; y < p.height + kPadding; ++y) {
            const int sy = std::clamp(y, 0, p.height - 1);
            for (int x = -kPadding; x < p.width + kPadding; ++x) {
                const int sx = std::clamp(x, 0, p.width - 1);
                // `Place` put the region `kPadding` inside its box, so the negative offsets still
                // land in this picture's own box.
                std::memcpy(
                    &sheet.pixels_[static_cast<std::size_t>(((r.y + y) * size + r.x + x) * 4)],
                    &p.rgba[static_cast<std::size_t>((sy * p.width + sx) * 4)], 4);
            }
        }
    }
    return sheet;
}

std::optional<SpriteSheet::Picture> SpriteSheet::ReadPng(const std::string& path,
                                                         const std::string& name,
                                                         std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes every image RGBA, whatever the file holds; `channels` only
    // receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    Picture picture;
    picture.name = name;
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    // The picture has its own copy by now; the decoder's buffer has to be released here.
    stbi_image_free(data);
    return picture;
}

// The texture is made on the first call and kept, so registering again under another prefix shares
// it. The sprites own it too and stay usable after the sheet is gone.
void SpriteSheet::Register(const std::string& prefix) const {
    if (!texture_) {
        texture_ = Texture2D::Create(size_, size_, glm::vec4(0.0f));
        // Rows go in top-first without a flip, because sprite UVs count from the first row in
        // memory.
        texture_->MutablePixels() = pixels_;
        texture_->wrapMode = TextureWrapMode::Clamp;
        texture_->filterMode = FilterMode::Bilinear;
        texture_->Apply();
    }
    const float s = static_cast<float>(size_);
    for (const Region& r : regions_) {
        UISprite sprite;
        sprite.texture = texture_;
        // On a 64 sheet, a region at x 2 that is 40 wide spans u from 0.03125 to 0.65625.
        sprite.uvMin = glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y)) / s;
        sprite.uvMax =
            glm::vec2(static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height)) / s;
        sprite.border = r.border;
        sprite.borderUnits = r.borderUnits;
        sprite.aspect = static_cast<float>(r.width) / static_cast<float>(r.height);
        UISprites::Register(prefix + r.name, sprite);
    }
}

// Writes magic, format, side and region count, then each region as name length, name, x, y, width,
// height and the two borders, then the pixels. These need no length, as it follows from the side:
// an empty 64 sheet takes 16 + 16384 bytes.
std::vector<std::uint8_t> SpriteSheet::Serialize() const {
    std::vector<std::uint8_t> out;
    Put(out, kMagic);
    Put(out, kFormat);
    Put(out, static_cast<std::uint32_t>(size_));
    Put(out, static_cast<std::uint32_t>(regions_.size()));
    for (const Region& r : regions_) {
        Put(out, static_cast<std::uint32_t>(r.name.size()));
        out.insert(out.end(), r.name.begin(), r.name.end());
        for (const int v : {r.x, r.y, r.width, r.height})
            Put(out, static_cast<std::uint32_t>(v));
        PutFloat(out, r.border);
        PutFloat(out, r.borderUnits);
    }
    out.insert(out.end(), pixels_.begin(), pixels_.end());
    return out;
}

std::optional<SpriteSheet> SpriteSheet::Deserialize(const std::vector<std::uint8_t>& bytes) {
    Reader in{bytes};
    if (in.U32() != kMagic || in.U32() != kFormat) return std::nullopt;
    SpriteSheet sheet;
    const std::uint32_t size = in.U32();
    const std::uint32_t count = in.U32();
    // A region takes at least 28 bytes, so a count above the number of bytes cannot be genuine.
    if (!in.ok || size == 0 || size > kLargestSheet || count > bytes.size()) return std::nullopt;
    sheet.size_ = static_cast<int>(size);
    for (std::uint32_t i = 0; i < count && in.ok; ++i) {
        Region r;
        const std::uint32_t length = in.U32();
        // Compares with what is left instead of adding to `at`, so a huge length cannot wrap
        // around.
        if (!in.ok || length > bytes.size() - in.at) return std::nullopt;
        r.name.assign(reinterpret_cast<const char*>(bytes.data() + in.at), length);
        in.at += length;
        const std::uint32_t x = in.U32(), y = in.U32(), w = in.U32(), h = in.U32();
        r.border = in.Float();
        r.borderUnits = in.Float();
        // A zero height would also make `Register` divide by zero for the aspect.
        if (!in.ok || w == 0 || h == 0 || x + w > size || y + h > size) return std::nullopt;
        r.x = static_cast<int>(x);
        r.y = static_cast<int>(y);
        r.width = static_cast<int>(w);
        r.height = static_cast<int>(h);
        sheet.regions_.push_back(std::move(r));
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(size) * size * 4;
    // Must match exactly: both a cut-off file and one with extra bytes are refused.
    if (!in.ok || bytes.size() - in.at != pixelBytes) return std::nullopt;
    sheet.pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at), bytes.end());
    return sheet;
}
