#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

/// A piece of a label in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    /// Set inside "<color=#rrggbb>" (or #rrggbbaa).
    std::optional<glm::vec4> color;
    bool operator==(const TextRun&) const = default;
};

/// One laid-out line: its runs and its width.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
};

/// Labels' rich text: "<b>", "<i>", "<color=#…>" tags (nested, closed by
/// "</b>", "</i>", "</color>"), and breaking into lines that fit a width.
/// Anything that is not a known tag is shown as written.
class RichText {
public:
    /// The runs of `text`; without `richText` the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view text, bool richText);
    /// Lines at most `maxWidth` wide (a single word wider than that keeps a
    /// line of its own), breaking at spaces and at '\n'. `measure` gives a
    /// run's width.
    static std::vector<TextLine> Wrap(const std::vector<TextRun>& runs, float maxWidth,
                                      const std::function<float(const TextRun&)>& measure);
};
