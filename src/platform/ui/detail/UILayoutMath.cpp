/*
 * Works out where a UI element lands on the screen and what it inherits from above. Resolve
 * collects the objects from the element up to its root canvas, then walks back down: each StepInto
 * builds a frame from the parent's, and ChildBase narrows the clip for the next level. Rectangles
 * stay in unscaled layout units and only the map carries scale to pixels, so the steps must run
 * from parent to child.
 */
#include "platform/ui/detail/UILayoutMath.h"

#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace citybus::ui {

namespace {

/// `outer` after scaling by `scale` about `pivot` (in outer's input space).
UIMap ScaledAbout(const UIMap& outer, const glm::vec2& pivot, const glm::vec2& scale) {
    // The offset keeps the pivot in place: with outer scale 2, outer offset 0, pivot 100 and scale
    // 0.5 the new map is × 1 + 100, and 100 still lands on 200.
    return {outer.scale * scale, (pivot - pivot * scale) * outer.scale + outer.offset};
}

const GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.transform().Parent();
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

UIFrame RootFrame(const Canvas* canvas, const glm::vec2& screenSize) {
    UIFrame frame;
    // A factor of 2 on a 1920×1080 screen gives the children 960×540 units to fill.
    const float scale = canvas ? canvas->ScaleFactorFor(screenSize) : 1.0f;
    frame.rect = UIRect::FromMinSize(glm::vec2(0.0f), screenSize / scale);
    frame.map = {glm::vec2(scale), glm::vec2(0.0f)};
    frame.parentMap = frame.map;
    frame.clip = UIRect::FromMinSize(glm::vec2(0.0f), screenSize);
    frame.pivotScreen = screenSize * 0.5f;
    return frame;
}

UIFrame EnterCanvas(const UIFrame& root, const GameObject& canvasObject) {
    UIFrame frame = root;
    const CanvasGroup::State groups = CanvasGroup::Apply(
        CanvasGroup::State{root.alpha, root.interactable, root.blocksRaycasts}, canvasObject);
    frame.alpha = groups.alpha;
    frame.interactable = groups.interactable;
    frame.blocksRaycasts = groups.blocksRaycasts;
    return frame;
}

UIFrame StepInto(const UIFrame& parent, const GameObject& object) {
    UIFrame frame = EnterCanvas(parent, object);
    const RectTransform* layout = object.GetComponent<RectTransform>();
    // Without a RectTransform the parent's rect and map pass through, so the object's own scale
    // and turn have no effect.
    if (!layout) return frame;
    frame.rect = layout->RectIn(parent.rect);
    const glm::vec2 pivot = frame.rect.min + frame.rect.Size() * layout->pivot;
    const glm::vec3 scale = object.transform().LocalScale();
    frame.parentMap = parent.map;
    frame.map = ScaledAbout(parent.map, pivot, glm::vec2(scale.x, scale.y));
    frame.pivotScreen = parent.map.Apply(pivot);
    frame.rotationDegrees = parent.rotationDegrees + object.transform().LocalEulerAngles().z;
    return frame;
}

UIFrame ChildBase(const UIFrame& frame, const GameObject& object) {
    const RectMask* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->IsEnabled()) return frame;
    UIFrame base = frame;
    const UIRect own = frame.ScreenRect();
    // The outermost mask sets the clip; deeper ones can only shrink it.
    base.clip = frame.clipped ? frame.clip.Intersect(own) : own;
    base.clipped = true;
    return base;
}

UIFrame Resolve(const GameObject& object, const glm::vec2& screenSize) {
    // The chain from the element up to its canvas (or the top of the tree).
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = &object; at; at = ParentOf(*at)) {
        if ((canvas = at->GetComponent<Canvas>()) && canvas->IsRootCanvas()) break;
        // A nested canvas counts as an ordinary element; null after the loop means no root canvas
        // was found.
        canvas = nullptr;
        chain.push_back(at);
    }
    UIFrame frame = RootFrame(canvas, screenSize);
    if (canvas) frame = EnterCanvas(frame, *canvas->gameObject());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        frame = StepInto(frame, **it);
        // An element's own mask clips its children, not itself.
        if (*it != &object) frame = ChildBase(frame, **it);
    }
    return frame;
}

}  // namespace citybus::ui
