/*
 * Builds popups in the panel style from PanelKit pieces at fixed distances. A caller first gets
 * the root and box from Build(), then passes that box and the same size to TwoButtons() and
 * Message(), which work out their places from the size. Nothing is kept between the calls, so the
 * caller holds on to the returned pointers.
 */
#include "menus/PopupFrame.h"

#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kTitleHeight = 44.0f;
constexpr glm::vec4 kShadeColour{0.02f, 0.03f, 0.05f, 0.55f};
// With centres 140 either side of the middle and a width of 220, the answers stand 60 apart and
// span 500, so a box needs to be wider than that.
constexpr glm::vec2 kAnswerSize{220.0f, 56.0f};
/// The answers' centres: this far either side of the middle, this high.
constexpr float kAnswerOffset = 140.0f;
constexpr float kAnswerY = 56.0f;
// The message covers y = 115 to 245, clear of the answers, whose upper edge is at 56 + 28 = 84.
// The title's lower edge is 54 below the box's top, so a titled box needs a height of about 300 to
// keep the two apart.
constexpr float kMessageY = 180.0f;
constexpr float kMessageHeight = 130.0f;

}  // namespace

// `size` is in units of the reference canvas, on which both shade and box are centred. The
// returned pointers refer to objects under `canvas`.
PopupFrame::Parts PopupFrame::Build(Transform& canvas, const std::string& name, glm::vec2 size,
                                    const std::string& title) {
    const glm::vec2 screen = Canvas::kReferenceResolution;
    Parts parts;
    parts.root = PanelKit::Element(canvas, name, screen * 0.5f, screen);
    Image* shade = PanelKit::Picture(parts.root->transform(), "Shade", screen * 0.5f, screen);
    shade->color = kShadeColour;
    shade->raycastTarget = true;
    Image* box = PanelKit::Frame(parts.root->transform(), "Box", screen * 0.5f, size);
    // The box takes the pointer too, so a click between its controls lands on the box.
    box->raycastTarget = true;
    parts.box = &box->transform();
    // Without a title no "Title" object is made, and the box keeps its size.
    if (!title.empty()) {
        Text* heading = PanelKit::Label(
            *parts.box, "Title", {size.x * 0.5f, size.y - kTitleHeight * 0.5f - 10.0f},
            {size.x - 40.0f, kTitleHeight}, title, PanelKit::kTitleSize);
        heading->fontStyle = FontStyle::Bold;
    }
    return parts;
}

PopupFrame::Answers PopupFrame::TwoButtons(Transform& box, glm::vec2 boxSize, const Answer& left,
                                           const Answer& right) {
    const float middle = boxSize.x * 0.5f;
    Answers answers;
    answers.left = PanelKit::PushButton(box, left.name, {middle - kAnswerOffset, kAnswerY},
                                        kAnswerSize, left.label, left.sprite);
    answers.right = PanelKit::PushButton(box, right.name, {middle + kAnswerOffset, kAnswerY},
                                         kAnswerSize, right.label, right.sprite);
    return answers;
}

// The text is left to the caller. The label keeps 30 free on each side, so a box 600 wide gives
// lines of up to 540.
Text* PopupFrame::Message(Transform& box, glm::vec2 boxSize) {
    return PanelKit::Label(box, "Message", {boxSize.x * 0.5f, kMessageY},
                           {boxSize.x - 60.0f, kMessageHeight});
}

// Looks for a direct child called "Label", so it relies on the button's text having that name, and
// returns null when there is no such child or it has no Text.
Text* PopupFrame::LabelOf(const Button& button) {
    Transform* label = button.transform().Find("Label");
    return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

InputField* PopupFrame::TextField(Transform& parent, const std::string& name, glm::vec2 center,
                                  glm::vec2 size, const std::string& placeholder,
                                  int characterLimit, TextAnchor alignment) {
    Image* frame = PanelKit::Frame(parent, name, center, size, "screen");
    frame->raycastTarget = true;
    auto* field = frame->gameObject()->AddComponent<InputField>();
    field->targetGraphic = frame;
    field->characterLimit = characterLimit;
    // Leaves 15 free at the sides and 8 above and below: a field of 400 × 50 has 370 × 34 for its
    // text.
    const glm::vec2 inner = size - glm::vec2(30.0f, 16.0f);
    Text* typed = PanelKit::Label(frame->transform(), "Text", size * 0.5f, inner, "",
                                  PanelKit::kTextSize, alignment);
    // Typed text is shown as it is, so tags a player enters are not taken as formatting.
    typed->richText = false;
    Text* hint = PanelKit::Label(frame->transform(), "Placeholder", size * 0.5f, inner, placeholder,
                                 PanelKit::kTextSize, alignment);
    hint->color = PanelKit::kDimColour;
    // Both labels fill the same area with the same alignment, so the typed text begins where the
    // placeholder stood.
    field->textComponent = typed;
    field->placeholder = hint;
    return field;
}
