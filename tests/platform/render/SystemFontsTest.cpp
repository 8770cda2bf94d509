#include "platform/render/detail/SystemFonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SystemFontsTest, FindsTheUiTypefaceInBothWeights) {
    // fonts-dejavu-core comes with the game's packages (scripts/install-deps.sh).
    const std::filesystem::path regular = SystemFonts::Find("DejaVu Sans", false);
    const std::filesystem::path bold = SystemFonts::Find("DejaVu Sans", true);
    EXPECT_EQ(regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(bold.filename(), "DejaVuSans-Bold.ttf");
    // A family the system lacks gets the one fontconfig puts in its place,
    // as long as it is a file the UI can load; never a bitmap font.
    const std::filesystem::path other = SystemFonts::Find("No Such Family Anywhere", false);
    if (!other.empty()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(other));
        EXPECT_TRUE(other.extension() == ".ttf" || other.extension() == ".otf") << other;
    }
}

}  // namespace
