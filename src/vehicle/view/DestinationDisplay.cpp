/*
 * Paints the sign in layers on a canvas of 960 by 96 pixels (160 by 16 dots, 6 pixels each): the
 * board, the unlit dots, then the lit dots over them. The number is measured first, since its
 * width decides how much room the terminus gets. With an empty line number no dot is lit, so the
 * terminus is left out as well.
 */
#include "vehicle/view/DestinationDisplay.h"

#include <algorithm>

#include "platform/render/SpriteCanvas.h"
#include "platform/render/Texture2D.h"

namespace {
constexpr glm::vec4 kLit{1.0f, 0.66f, 0.12f, 1.0f};
constexpr glm::vec4 kDark{0.16f, 0.12f, 0.07f, 1.0f};
constexpr glm::vec4 kBoard{0.03f, 0.03f, 0.03f, 1.0f};
/// Grid columns between the number and the terminus.
constexpr int kGap = 5;
}  // namespace

std::shared_ptr<Texture2D> DestinationDisplay::Paint(const std::string& line,
                                                     const std::string& terminus) {
    const int width = static_cast<int>(kColumns * kPitchPixels);
    const int height = static_cast<int>(kRows * kPitchPixels);
    SpriteCanvas c(width, height);
    c.FillRoundRect({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, 0.0f,
                    SpriteCanvas::Solid(kBoard));
    // Every dot shows faintly, as an unlit sign does.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            c.FillCircle({(static_cast<float>(column) + 0.5f) * kPitchPixels,
                          (static_cast<float>(row) + 0.5f) * kPitchPixels},
                         kPitchPixels * 0.42f, SpriteCanvas::Solid(kDark));
    if (!line.empty()) {
        const std::string number = line.substr(0, 3);
        const int numberColumns = SpriteCanvas::DotColumns(number, 2);
        c.DrawDots(number, {1, 1}, 2, kPitchPixels, SpriteCanvas::Solid(kLit));
        std::string words = terminus;
        // The final 1 keeps a dark column at the right edge: a number 30 dots wide leaves 160 - 30
        // - 5 - 1 = 124 columns.
        const int room = kColumns - numberColumns - kGap - 1;
        while (!words.empty() && SpriteCanvas::DotColumns(words, 1) > room)
            words.pop_back();
        const int wordsColumns = SpriteCanvas::DotColumns(words, 1);
        // Text narrower than the room is centred in it, so 80 columns in a room of 124 start 22
        // further right.
        const int left = numberColumns + kGap + std::max(0, (room - wordsColumns) / 2);
        c.DrawDots(words, {left, (kRows - 7) / 2}, 1, kPitchPixels, SpriteCanvas::Solid(kLit));
    }
    auto texture = c.ToTexture();
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}
