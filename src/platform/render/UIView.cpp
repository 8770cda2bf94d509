/*
 * Connects the UI to the window and the renderer: window events are passed to the current
 * `UIEventSystem`, and a render hook paints the elements each time it runs. `HandleEvent` returns
 * whether the UI took the event. `Draw` builds the element list, collects the tints, paints in
 * list order while filling the report, and ends with the focus ring. UI rectangles have y up and
 * ImGui has y down, so each is flipped with `screen.y` on the way out.
 */
#include "platform/render/UIView.h"

#include <algorithm>

#include <SDL.h>
#include <imgui.h>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/detail/UIPainter.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigation.h"
#include "platform/window/WindowSystem.h"

namespace {
constexpr int kMouse = UIEventSystem::kMousePointerId;

/// The focus ring: amber, a little outside the control, thicker on larger screens.
constexpr ImU32 kFocusColour = IM_COL32(255, 196, 64, 235);
constexpr float kFocusPixelsPer720 = 3.0f;

// Looks for the focused object among this frame's elements, so one that is not in the list, or has
// an empty rectangle, gets no ring.
void DrawFocus(ImDrawList& draw, const glm::vec2& screen,
               const std::vector<UIDrawList::Element>& elements) {
    const UINavigation* navigation = UINavigation::Current();
    if (!navigation || !navigation->FocusVisible()) return;
    const GameObject* focused = navigation->Focused();
    for (const UIDrawList::Element& e : elements) {
        if (e.object != focused || e.rect.IsEmpty()) continue;
        // On a screen 1080 high the ring is 4.5 pixels wide and 6.75 outside the control; below
        // 480 the minimum of 2 holds.
        const float width = std::max(2.0f, kFocusPixelsPer720 * screen.y / 720.0f);
        const float out = width * 1.5f;
        // The flip swaps the edges: on a 1080 screen, y 100 to 150 becomes 930 to 980, so `max.y`
        // gives the top.
        draw.AddRect(ImVec2(e.rect.min.x - out, screen.y - e.rect.max.y - out),
                     ImVec2(e.rect.max.x + out, screen.y - e.rect.min.y + out), kFocusColour,
                     width * 2.0f, 0, width);
        return;
    }
}

// Decides whether keys belong to the UI: the selected object must have an input field that is
// focused.
bool EditingText(const UIEventSystem& ui) {
    const GameObject* selected = ui.SelectedGameObject();
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}
}  // namespace

UIView::UIView(WindowSystem& window, RenderSystem& render) : window_(window), render_(render) {
    listener_ = window_.AddEventListener([this](const SDL_Event& e) { return HandleEvent(e); });
    hook_ = render_.AddUiHook([this] { Draw(); });
}

// Both callbacks hold `this`, so they must go before the view does; the window and the renderer
// have to outlive it.
UIView::~UIView() {
    window_.RemoveEventListener(listener_);
    render_.RemoveUiHook(hook_);
}

void UIView::BeginFrame() {
    if (UIEventSystem* ui = UIEventSystem::Current()) ui->readsInput = !feedsPointer;
}

bool UIView::HandleEvent(const SDL_Event& e) {
    UIEventSystem* ui = UIEventSystem::Current();
    if (!ui) return false;
    if (!feedsPointer && (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
                          e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL))
        return false;
    // Set again here because `feedsPointer` may have changed since `BeginFrame`.
    ui->readsInput = !feedsPointer;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            ui->PointerMove(window_.ToScreen(e.motion.x, e.motion.y), kMouse);
            // Taken only while a press that began on the UI is held, so a drag stays with the UI
            // after leaving the control, and mere hovering is passed on.
            return pressOnUi_;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            const glm::vec2 p = window_.ToScreen(e.button.x, e.button.y);
            // Tested before `PointerDown`, so nothing that call changes can affect who owns the
            // press. The event system is told even of a press that hits nothing.
            pressOnUi_ = ui->Raycast(p) != nullptr;
            ui->PointerDown(p, kMouse);
            return pressOnUi_;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            ui->PointerUp(window_.ToScreen(e.button.x, e.button.y), kMouse);
            // The release goes to whoever got the press, wherever the pointer is now.
            const bool consumed = pressOnUi_;
            pressOnUi_ = false;
            return consumed;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const glm::vec2 p = window_.ToScreen(x, y);
            if (!ui->Raycast(p)) return false;
            // Uses the fractional amount when there is one, else whole wheel steps.
            ui->Scroll(p,
                       glm::vec2(0.0f, e.wheel.preciseY != 0.0f ? e.wheel.preciseY
                                                                : static_cast<float>(e.wheel.y)));
            return true;
        }
        case SDL_TEXTINPUT:
            if (!EditingText(*ui)) return false;
            ui->TypeText(e.text.text);
            return true;
        case SDL_KEYDOWN:
            if (!EditingText(*ui)) return false;
            if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui->Backspace();
            if (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
                ui->Submit();
            }
            // While a field is edited every key press is taken, even those not handled here, so
            // typing does not also trigger game keys. The characters themselves arrive as
            // `SDL_TEXTINPUT`.
            return true;
        default:
            return false;
    }
}

void UIView::Draw() {
    const glm::vec2 screen = Input::ScreenSize();
    const std::vector<UIDrawList::Element> elements = UIDrawList::Build(screen);
    // Controls tint their target graphics by state (pressed, disabled…).
    tints_.clear();
    // A pass of its own, since a control may tint a graphic on an element that comes earlier in
    // the list. If two controls share a target, the later one wins.
    for (const UIDrawList::Element& e : elements) {
        for (const Selectable* s : e.object->GetComponents<Selectable>()) {
            const Graphic* target =
                s->targetGraphic ? s->targetGraphic.Get() : e.object->GetComponent<Graphic>();
            if (target) tints_[target] = s->CurrentTint();
        }
    }
    report_ = {};
    const UIPainter painter(screen, &report_);
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    for (const UIDrawList::Element& e : elements) {
        if (e.alpha <= 0.0f || e.rect.IsEmpty()) continue;
        // An empty clip skips the element before anything is pushed, which keeps each push matched
        // by the pop below.
        if (e.clipped) {
            if (e.clip.IsEmpty()) continue;
            draw->PushClipRect(ImVec2(e.clip.min.x, screen.y - e.clip.max.y),
                               ImVec2(e.clip.max.x, screen.y - e.clip.min.y), true);
        }
        for (const Graphic* g : e.object->GetComponents<Graphic>()) {
            if (!g->IsEnabled()) continue;
            glm::vec4 color = g->color;
            if (auto it = tints_.find(g); it != tints_.end()) color *= it->second;
            // The alphas multiply: graphic 0.8, tint 0.5 and element 0.5 give 0.2.
            color.w *= e.alpha;
            if (color.w <= 0.0f) continue;
            if (const auto* image = dynamic_cast<const Image*>(g))
                painter.DrawImage(e, *image, color);
            if (const auto* text = dynamic_cast<const Text*>(g)) painter.DrawText(e, *text, color);
        }
        if (e.clipped) draw->PopClipRect();
    }
    // Comes after all clips are popped, so the ring is neither cut off by its element's clip nor
    // covered by later elements.
    DrawFocus(*draw, screen, elements);
}
