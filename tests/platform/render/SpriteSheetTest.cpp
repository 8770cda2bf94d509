/*
 * Packs small pictures into one square sheet, registers them as UI sprites, writes the sheet to
 * bytes and reads it back, and draws shapes on a SpriteCanvas. Pack gives no sheet when a picture
 * is too large, and Deserialize gives none for damaged bytes, so both results are checked before
 * use. Regions keep the order of the pictures, which lets the tests find them by index. The sprite
 * registry is shared state and is cleared before and after use.
 */
#include "platform/render/SpriteSheet.h"

#include <gtest/gtest.h>

#include "platform/render/SpriteCanvas.h"
#include "platform/render/UISprites.h"

namespace {

// All four bytes of each pixel get the same shade, alpha included, so one channel is enough to
// recognise a picture in the sheet. The border fields keep their defaults.
SpriteSheet::Picture Plain(const std::string& name, int w, int h, unsigned char shade) {
    SpriteSheet::Picture p{name, w, h,
                           std::vector<unsigned char>(static_cast<std::size_t>(w * h * 4), shade)};
    return p;
}

// The strict comparisons let regions touch: one at x = 0 with width 10 and one at x = 10 do not
// overlap.
bool Overlap(const SpriteSheet::Region& a, const SpriteSheet::Region& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(SpriteSheetTest, PacksPicturesApartWithTheirEdgesRepeatedIntoThePadding) {
    const std::vector<SpriteSheet::Picture> pictures = {
        Plain("wide", 100, 20, 10), Plain("tall", 30, 90, 60), Plain("dot", 1, 1, 200)};
    std::optional<SpriteSheet> sheet = SpriteSheet::Pack(pictures);
    ASSERT_TRUE(sheet);
    // The picture 100 pixels wide already rules out a square of 64.
    EXPECT_EQ(sheet->size(), 128) << "the smallest square that holds them";
    const auto& regions = sheet->regions();
    ASSERT_EQ(regions.size(), 3u);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_EQ(regions[i].name, pictures[i].name) << "regions keep the pictures' order";
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(Overlap(regions[i], regions[j])) << i << " and " << j;
    }
    // The pixel just outside the dot repeats it (no neighbour bleeds in).
    const SpriteSheet::Region& dot = regions[2];
    // Pixels are stored row by row with four bytes each; this reads the first byte of the pixel.
    const auto at = [&](int x, int y) {
        return sheet->pixels()[static_cast<std::size_t>((y * sheet->size() + x) * 4)];
    };
    EXPECT_EQ(at(dot.x, dot.y), 200);
    EXPECT_EQ(at(dot.x - 1, dot.y), 200);
    EXPECT_EQ(at(dot.x, dot.y + 1), 200);
    EXPECT_FALSE(SpriteSheet::Pack({Plain("huge", 5000, 10, 0)})) << "too big for any sheet";
}

TEST(SpriteSheetTest, RegistersEachRegionAsASpriteOfTheSheet) {
    UISprites::Clear();
    std::optional<SpriteSheet> sheet =
        SpriteSheet::Pack({Plain("a", 64, 32, 1), Plain("b", 32, 32, 2)});
    ASSERT_TRUE(sheet);
    sheet->Register("ui/");
    const std::optional<UISprite> a = UISprites::FindSprite("ui/a");
    const std::optional<UISprite> b = UISprites::FindSprite("ui/b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture) << "one texture for the whole sheet";
    EXPECT_FLOAT_EQ(a->aspect, 2.0f);
    // Scaling the UV span by the sheet size gives pixels again. It must come to 64 by 32 exactly,
    // so the padding is not part of the sprite.
    const glm::vec2 size = (a->uvMax - a->uvMin) * static_cast<float>(sheet->size());
    EXPECT_FLOAT_EQ(size.x, 64.0f);
    EXPECT_FLOAT_EQ(size.y, 32.0f);
    EXPECT_FALSE(UISprites::Has("a"));
    UISprites::Clear();
}

TEST(SpriteSheetTest, ReadsBackWhatItWroteAndRefusesDamagedBytes) {
    SpriteSheet::Picture framed = Plain("frame", 16, 16, 7);
    framed.border = 5.0f;
    framed.borderUnits = 12.0f;
    std::optional<SpriteSheet> sheet = SpriteSheet::Pack({framed, Plain("x", 8, 4, 9)});
    ASSERT_TRUE(sheet);
    const std::vector<std::uint8_t> bytes = sheet->Serialize();
    std::optional<SpriteSheet> back = SpriteSheet::Deserialize(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), sheet->pixels());
    ASSERT_EQ(back->regions().size(), 2u);
    EXPECT_EQ(back->regions()[0].name, "frame");
    EXPECT_FLOAT_EQ(back->regions()[0].border, 5.0f);
    EXPECT_FLOAT_EQ(back->regions()[0].borderUnits, 12.0f);
    struct Damage {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> wrongMagic = bytes;
    // Flipping every bit is sure to change the byte, whatever its value.
    wrongMagic[0] ^= 0xff;
    std::vector<std::uint8_t> hugeName = bytes;
    // This relies on the length of the first name starting at byte 16. If the layout of the header
    // changes, these offsets have to move with it, or the case damages something else.
    hugeName[16] = 0xff;
    hugeName[17] = 0xff;
    hugeName[18] = 0xff;
    const Damage damages[] = {{"empty", {}},
                              {"one byte short", truncated},
                              {"not a sheet", wrongMagic},
                              {"a name longer than the file", hugeName}};
    for (const Damage& d : damages)
        EXPECT_FALSE(SpriteSheet::Deserialize(d.bytes)) << d.name;
}

TEST(SpriteCanvasTest, ShapesCoverTheirInsideWithASoftEdgeAndNumbersStayInTheirWidth) {
    SpriteCanvas c(64, 64);
    c.FillCircle({32, 32}, 20.0f, SpriteCanvas::Solid({1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(c.Pixel(32, 32).w, 1.0f);
    EXPECT_FLOAT_EQ(c.Pixel(2, 2).w, 0.0f);
    // This pixel is cut by the rim: its corner at (52, 31) lies 20.02 from the centre, just
    // outside the radius of 20, while most of it lies inside.
    const float edge = c.Pixel(51, 31).w;
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f) << "the rim is anti-aliased";
    // Half-transparent paint over red keeps some red.
    c.FillRoundRect({20, 20}, {44, 44}, 4.0f, SpriteCanvas::Solid({0, 0, 1, 0.5f}));
    const glm::vec4 mixed = c.Pixel(32, 32);
    // Blue at half alpha over opaque red gives 0.5 * 1 blue and (1 - 0.5) * 1 red.
    EXPECT_NEAR(mixed.x, 0.5f, 0.02f);
    EXPECT_NEAR(mixed.z, 0.5f, 0.02f);
    SpriteCanvas n(128, 64);
    const float width = SpriteCanvas::NumberWidth("50", 40.0f, 6.0f);
    n.DrawNumber("50", {64, 32}, 40.0f, 6.0f, SpriteCanvas::Solid({1, 1, 1, 1}));
    // Both start outside the canvas on the wrong sides, so if nothing is drawn right stays below
    // left and the first check fails.
    int left = 128, right = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (n.Pixel(x, y).w > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right, left) << "the number was drawn";
    EXPECT_LE(static_cast<float>(right - left), width + 1.0f);
    // The lower bound catches digits squeezed together or a missing one, which the upper bound
    // alone would let through.
    EXPECT_GE(static_cast<float>(right - left), width * 0.7f);
}

}  // namespace
