#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UIRect.h"

class GameObject;

/// What the UI view drew in its last frame, for the game's own checks of
/// its panels (the screenshot runs): each picture with whether its sprite
/// was there, and each text's inked box on the screen (pixels, y up).
struct UIFrameReport {
    struct Picture {
        std::string object;
        std::string sprite;
        bool found = true;
        UIRect rect;
        /// Hides what was drawn before it (nearly opaque, not a fill).
        bool opaque = false;
        /// Place in the frame's drawing order (pictures and texts share it).
        int order = 0;
    };
    struct TextBox {
        std::string object;
        std::string text;
        /// Where the letters are, clipped to the element's clip.
        UIRect ink;
        UIRect box;
        /// Did not fit its box even at the smallest size it may shrink to.
        bool spilled = false;
        int order = 0;
    };
    std::vector<Picture> pictures;
    std::vector<TextBox> texts;
    /// How many were drawn (the next `order`).
    int drawn = 0;

    /// Whether an opaque picture drawn after the text hides all of it.
    bool Covered(const TextBox& text) const {
        for (const Picture& p : pictures) {
            if (!p.opaque || p.order < text.order) continue;
            if (p.rect.Intersect(text.ink) == text.ink) return true;
        }
        return false;
    }
    /// Pairs of texts (indices into `texts`) whose letters overlap by more
    /// than `tolerance` pixels both ways, where a player can see both.
    std::vector<std::pair<std::size_t, std::size_t>> OverlappingTexts(
        float tolerance = 1.0f) const {
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (Covered(texts[i])) continue;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (Covered(texts[j])) continue;
                const UIRect both = texts[i].ink.Intersect(texts[j].ink);
                if (both.Width() > tolerance && both.Height() > tolerance) pairs.emplace_back(i, j);
            }
        }
        return pairs;
    }
    /// The object path of each picture drawn without its sprite.
    std::vector<std::string> MissingSprites() const {
        std::vector<std::string> missing;
        for (const Picture& p : pictures) {
            if (!p.found) missing.push_back(p.object + " (" + p.sprite + ")");
        }
        return missing;
    }
    /// Object path ("HUD/Panel/Label") of an element, for the report's lines.
    static std::string PathOf(const GameObject* object);
};
