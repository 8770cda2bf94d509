#include "menus/PopupFrame.h"

#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kTitleHeight = 44.0f;
constexpr glm::vec4 kShadeColour{0.02f, 0.03f, 0.05f, 0.55f};

}  // namespace

PopupFrame::Parts PopupFrame::Build(Transform& canvas, const std::string& name, glm::vec2 size,
                                    const std::string& title) {
    const glm::vec2 screen = Canvas::kReferenceResolution;
    Parts parts;
    parts.root = PanelKit::Element(canvas, name, screen * 0.5f, screen);
    Image* shade = PanelKit::Picture(parts.root->transform(), "Shade", screen * 0.5f, screen);
    shade->color = kShadeColour;
    shade->raycastTarget = true;
    Image* box = PanelKit::Frame(parts.root->transform(), "Box", screen * 0.5f, size);
    box->raycastTarget = true;
    parts.box = &box->transform();
    if (!title.empty()) {
        Text* heading = PanelKit::Label(
            *parts.box, "Title", {size.x * 0.5f, size.y - kTitleHeight * 0.5f - 10.0f},
            {size.x - 40.0f, kTitleHeight}, title, PanelKit::kTitleSize);
        heading->fontStyle = FontStyle::Bold;
    }
    return parts;
}
