/*
 * Parses tagged text into styled runs and wraps those runs into lines. Parsing comes first and its
 * runs are the input of wrapping, which asks a caller-supplied function for the width of a run.
 * The expectations show where runs split, how styles nest and which malformed tags remain as text.
 */
#include <gtest/gtest.h>

#include "platform/render/detail/RichText.h"

namespace {

TEST(RichTextTest, TagsStyleTheirPartsAndUnknownTagsStayText) {
    const auto runs = RichText::Parse("LEVEL <b>3</b> REQUIRED", true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"LEVEL ", false, false, std::nullopt}));
    EXPECT_EQ(runs[1], (TextRun{"3", true, false, std::nullopt}));
    EXPECT_EQ(runs[2].text, " REQUIRED");
    EXPECT_FALSE(runs[2].bold);

    const auto nested = RichText::Parse("<color=#ff0000>red <i>and</i></color> plain", true);
    ASSERT_EQ(nested.size(), 3u);
    // Six hex digits carry no alpha, so the colour comes out opaque.
    EXPECT_EQ(nested[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(nested[1].italic);
    EXPECT_EQ(nested[1].color, glm::vec4(1, 0, 0, 1)) << "styles nest";
    EXPECT_FALSE(nested[2].color.has_value());

    // An unknown tag and a lone < do not split the text: all of it is in the first run.
    EXPECT_EQ(RichText::Parse("a <x> b < c", true).front().text, "a <x> b < c");
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).front().text, "<b>x</b>") << "rich text off";
    EXPECT_EQ(RichText::Parse("<color=#zz0000>x", true).front().text, "<color=#zz0000>x");
    // A closing tag with nothing open is dropped, unlike an unknown tag or a malformed colour,
    // which stay visible.
    EXPECT_EQ(RichText::Parse("</b>closing first", true).front().text, "closing first");
}

TEST(RichTextTest, WrapsAtSpacesAndNewlinesWithinTheWidth) {
    // Counting one unit per character makes the widths below easy to check by hand.
    const auto width = [](const TextRun& r) { return static_cast<float>(r.text.size()); };
    const auto lines =
        RichText::Wrap(RichText::Parse("you need to own <b>Citaro</b>\nnow", true), 12.0f, width);
    ASSERT_EQ(lines.size(), 3u);
    // "you need to" takes 11 of 12 units and "own" would not fit. The space at the break is
    // dropped, so the width is 11, whereas the one after "own" stays because more text follows.
    EXPECT_EQ(lines[0].runs[0].text, "you need to");
    EXPECT_FLOAT_EQ(lines[0].width, 11.0f);
    ASSERT_EQ(lines[1].runs.size(), 2u);
    EXPECT_EQ(lines[1].runs[0].text, "own ");
    EXPECT_EQ(lines[1].runs[1].text, "Citaro");
    EXPECT_TRUE(lines[1].runs[1].bold);
    EXPECT_EQ(lines[2].runs[0].text, "now");
    const auto narrow = RichText::Wrap(RichText::Parse("extraordinarily", false), 4.0f, width);
    ASSERT_EQ(narrow.size(), 1u) << "a long word keeps a line of its own";
}

}  // namespace
