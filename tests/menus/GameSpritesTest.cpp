/*
 * Checks that an install paints the game's sprites and caches them in a file, that a later install
 * reads that file, and that a damaged file leads to a fresh painting. Sprites land in the
 * process-wide UISprites registry, which is cleared between installs so that each one has to fill
 * it again. The last test ties coin and note values to sprite names.
 */
#include "menus/art/GameSprites.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "menus/art/MoneyArt.h"
#include "platform/render/UISprites.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

class GameSpritesTest : public TempDataDirTest {
protected:
    void TearDown() override {
        // The registry is static, so sprites left in it would still be there for the next test.
        UISprites::Clear();
        TempDataDirTest::TearDown();
    }
};

TEST_F(GameSpritesTest, TheFirstRunPaintsAndCachesLaterRunsReadTheCache) {
    const GameSprites::Installed first = GameSprites::Install();
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(std::filesystem::exists(GameSprites::CachePath()));
    EXPECT_EQ(first.count, GameSprites::Names().size());
    for (const std::string& name : GameSprites::Names())
        EXPECT_TRUE(UISprites::Has(name)) << name;
    UISprites::Clear();
    const GameSprites::Installed second = GameSprites::Install();
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.count, first.count);
    EXPECT_TRUE(UISprites::Has("coin_0_5"));
    // A damaged cache is painted again (and rewritten), never shown broken.
    std::fstream(GameSprites::CachePath(), std::ios::in | std::ios::out | std::ios::binary)
        .seekp(200)
        .put('\x5a');
    UISprites::Clear();
    // False shows the repaint; the true two lines below shows that the repaint also rewrote the
    // file.
    EXPECT_FALSE(GameSprites::Install().fromCache);
    EXPECT_TRUE(UISprites::Has("ticket_half"));
    EXPECT_TRUE(GameSprites::Install().fromCache);
}

TEST(MoneyArtTest, DenominationsAreNamedAsTheDeskContentNamesThem) {
    struct Case {
        float value;
        const char* name;
    };
    for (const Case& c : {Case{0.5f, "coin_0_5"}, Case{1.0f, "coin_1"}, Case{2.0f, "coin_2"},
                          Case{5.0f, "note_5"}, Case{50.0f, "note_50"}}) {
        EXPECT_EQ(MoneyArt::NameOf(c.value), c.name);
        EXPECT_TRUE(GameSprites::Has(c.name)) << c.name;
    }
}

}  // namespace
