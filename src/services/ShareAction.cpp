/*
 * Builds one message from the stored distance and the content's text, which Share copies to the
 * clipboard and Mail packs into a link; both report success or failure through the feedback text.
 */
#include "services/ShareAction.h"

#include <cmath>
#include <cstdio>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Device.h"

namespace {

constexpr const char* kDistanceKey = "truck_distance";
constexpr const char* kKmMark = "{km}";

void Say(const ObjectPtr<Text>& feedback, const std::string& text) {
    if (Text* shown = feedback.Get()) shown->SetText(text);
}

}  // namespace

std::string ShareAction::Message() const {
    const float metres = std::max(0.0f, OrvPlayerPrefs::GetFloat(kDistanceKey));
    char km[32];
    // Floored first because "%.0f" rounds: 12999 metres give 12.999 and so 12, where the format
    // alone would print 13.
    std::snprintf(km, sizeof(km), "%.0f", std::floor(metres / 1000.0f));
    std::string text = content.shareText;
    // Only the first mark is replaced; a text without one is shared as it is.
    if (const auto at = text.find(kKmMark); at != std::string::npos)
        text.replace(at, std::string(kKmMark).size(), km);
    return text + " " + content.shareLink;
}

std::string ShareAction::Encode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that a byte from 128 up still shifts to an index of 0 to 15: the bytes C3 A9
    // become "%C3%A9".
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

std::string ShareAction::MailLink() const {
    // Encoded value by value, since a raw "&" inside one would start a new field.
    return "mailto:?subject=" + Encode(content.mailSubject) + "&body=" + Encode(Message());
}

void ShareAction::Share() {
    Say(feedback, Clipboard::SetText(Message()) ? "Copied to the clipboard: paste it to a friend."
                                                : "The clipboard could not take the text.");
}

void ShareAction::Mail() {
    Say(feedback, Device::OpenLink(MailLink()) ? "A new mail is opening in your mail program."
                                               : "No mail program could be opened.");
}
