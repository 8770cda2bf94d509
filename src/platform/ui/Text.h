#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A label: a UTF-8 string drawn in the element's rectangle with the game's
/// font. With `richText`, "<b>…</b>", "<i>…</i>" and "<color=#rrggbb>…</color>"
/// tags style parts of it (the lock notes use "<b>"). Game code sets the text;
/// tests read it back. `text()` and `SetText` are virtual so a game text
/// component can transform what is shown (upper case, for instance).
class Text : public Graphic {
public:
    /// Font size in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;

    /// The text as shown.
    virtual std::string text() const { return text_; }
    /// Replaces the text; bumps `Version()` when it changes.
    virtual void SetText(std::string_view newText);

    /// Grows whenever the text changes, so a view can cache its layout.
    std::uint64_t Version() const { return version_; }

protected:
    /// The text exactly as last set.
    const std::string& StoredText() const { return text_; }

private:
    std::string text_;
    std::uint64_t version_ = 0;
};
