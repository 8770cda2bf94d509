/*
 * Builds the log overlay and keeps its text current while open. Create puts the canvas, this
 * component and the DebugHelper on a root object and the visible parts on a child panel. Update
 * reads the toggle key, then copies the tail of the shared DebugHelper::text into the label. The
 * panel's own active flag is the open state, so no separate field can disagree with it.
 */
#include "menus/DebugOverlay.h"

#include <vector>

#include "menus/art/PanelKit.h"
#include "persistence/DebugHelper.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/DesktopBindings.h"

namespace {

constexpr int kUiLayer = 5;
constexpr glm::vec2 kPanelSize{1240.0f, 560.0f};
constexpr glm::vec4 kBackground{0.02f, 0.03f, 0.05f, 0.82f};
constexpr glm::vec4 kLineColour{0.82f, 0.9f, 0.82f, 1.0f};
constexpr int kLineSize = 15;

}  // namespace

DebugOverlay* DebugOverlay::Create() {
    GameObject* root = GameObject::Create(kObjectName);
    root->layer = kUiLayer;
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 0.5f;
    root->AddComponent<RectTransform>()->Stretch();
    auto* overlay = root->AddComponent<DebugOverlay>();
    // The log is gathered from the start, shown or not.
    root->AddComponent<DebugHelper>();

    GameObject* panel =
        PanelKit::Element(root->transform(), "Panel", {640.0f, 360.0f + 60.0f}, kPanelSize);
    panel->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f},
                                              kPanelSize);
    Image* back = panel->AddComponent<Image>();
    back->color = kBackground;
    // The panel only displays text, so its background must not take clicks meant for the menus
    // beneath.
    back->raycastTarget = false;
    Transform& p = panel->transform();
    Text* title = PanelKit::Caption(p, "Title", {kPanelSize.x * 0.5f, kPanelSize.y - 18.0f},
                                    {kPanelSize.x - 40.0f, 24.0f}, "GAME LOG (F2 HIDES IT)");
    title->alignment = TextAnchor::MiddleLeft;
    Text* lines = PanelKit::Label(p, "Lines", {kPanelSize.x * 0.5f, (kPanelSize.y - 36.0f) * 0.5f},
                                  {kPanelSize.x - 40.0f, kPanelSize.y - 48.0f}, "", kLineSize,
                                  TextAnchor::LowerLeft);
    lines->color = kLineColour;
    // Log entries may contain angle brackets; with rich text off they show as written.
    lines->richText = false;
    overlay->panel = panel;
    overlay->lines = lines;
    // Hides the child only. The root stays active, so Update keeps running and can open the panel
    // again.
    panel->SetActive(false);
    return overlay;
}

void DebugOverlay::Update() {
    // Must come before the early return below, or a closed overlay could never be opened.
    if (DesktopBindings::ActionDownAnywhere(DesktopBindings::Action::DebugLog))
        SetShown(!IsShown());
    if (!IsShown()) return;
    if (Text* shown = lines.Get()) {
        const std::string text = LastLines(DebugHelper::text, kShownLines);
        // Sets the label only when the tail differs, which spares needless text updates on quiet
        // frames.
        if (shown->text() != text) shown->SetText(text);
    }
}

void DebugOverlay::SetShown(bool shown) {
    if (GameObject* p = panel.Get()) p->SetActive(shown);
}

bool DebugOverlay::IsShown() const {
    const GameObject* p = panel.Get();
    return p && p->activeSelf();
}

// Walks back from the end, so only the tail of a long log is scanned. For "a\n\nb\n" and a count
// of 2 it skips the empty piece after the last newline, keeps "b", skips the blank line, keeps "a"
// and returns "a\nb". Lines of spaces count as blank.
std::string DebugOverlay::LastLines(const std::string& text, int count) {
    std::vector<std::string_view> kept;
    std::size_t end = text.size();
    // `end > 0` also protects `end - 1` from wrapping round when the text is empty or starts with
    // a newline.
    while (end > 0 && static_cast<int>(kept.size()) < count) {
        const std::size_t newline = text.rfind('\n', end - 1);
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        std::string_view line(text.data() + start, end - start);
        if (line.find_first_not_of(' ') != std::string_view::npos) kept.push_back(line);
        if (newline == std::string::npos) break;
        end = newline;
    }
    std::string out;
    // `kept` holds the newest line first, so it is read backwards to restore the log's order.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (!out.empty()) out += '\n';
        out += *it;
    }
    return out;
}
