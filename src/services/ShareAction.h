#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "services/OnlineContent.h"

class Text;

/// Sharing the game with a friend: `Share()` copies a text (how far the
/// player has driven) and the game's link to the clipboard; `Mail()` opens
/// a new mail with the same text in the desktop's mail program. The
/// feedback text says what happened.
class ShareAction : public Component {
public:
    OnlineContent content;
    ObjectPtr<Text> feedback;

    /// The text shared: the content's text with the distance, then the link.
    std::string Message() const;
    /// "mailto:?subject=…&body=…", every value percent-encoded.
    std::string MailLink() const;
    void Share();
    void Mail();

    /// Percent-encodes everything but letters, digits and "-._~".
    static std::string Encode(const std::string& text);
};
