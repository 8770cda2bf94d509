/*
 * Flattens the canvas trees into one back-to-front list and hit-tests it from the far end. Build
 * takes the sorted root canvases and walks each tree parent first, handing every child the frame
 * resolved for its parent. The raycasts then use the list's rectangles and switches, and look at
 * the objects again only for their graphics.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/UILayoutMath.h"

namespace {

using citybus::ui::UIFrame;

// The search ends at the first canvas on a branch even when it is disabled, so a nested canvas is
// never taken for a root and a disabled one hides its whole subtree.
void FindCanvases(GameObject& object, std::vector<Canvas*>& found) {
    if (!object.activeSelf()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->IsEnabled()) found.push_back(canvas);
        return;
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        FindCanvases(*object.Child(i), found);
}

UIDrawList::Element MakeElement(GameObject& object, const Canvas& canvas, int depth,
                                const UIFrame& frame) {
    UIDrawList::Element element;
    element.object = &object;
    element.canvas = &canvas;
    element.sortingOrder = canvas.sortingOrder;
    element.depth = depth;
    element.rect = frame.ScreenRect();
    element.clip = frame.clip;
    element.clipped = frame.clipped;
    element.alpha = frame.alpha;
    element.interactable = frame.interactable;
    element.blocksRaycasts = frame.blocksRaycasts;
    element.pivot = frame.pivotScreen;
    element.rotationDegrees = frame.rotationDegrees;
    return element;
}

// An inactive object drops its whole subtree. Otherwise it is added before its children, so a
// later sibling lands in front of an earlier sibling and all its descendants.
void Visit(GameObject& object, const Canvas& canvas, int depth, const UIFrame& parentBase,
           std::vector<UIDrawList::Element>& out) {
    if (!object.activeSelf()) return;
    const UIFrame frame = citybus::ui::StepInto(parentBase, object);
    out.push_back(MakeElement(object, canvas, depth, frame));
    const UIFrame base = citybus::ui::ChildBase(frame, object);
    for (int i = 0; i < object.ChildCount(); ++i)
        Visit(*object.Child(i), canvas, depth + 1, base, out);
}

// A clipped element needs the point in both rectangles: with a rect from y 0 to 100 and a clip
// from 50 to 150, y 70 can hit and y 20 cannot. An element without an enabled raycast-target
// graphic lets the pointer through.
bool StopsPointer(const UIDrawList::Element& element, const glm::vec2& position) {
    if (!element.blocksRaycasts || !element.rect.Contains(position)) return false;
    if (element.clipped && !element.clip.Contains(position)) return false;
    for (const Graphic* graphic : element.object->GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->IsEnabled()) return true;
    }
    return false;
}

}  // namespace

std::vector<Canvas*> UIDrawList::RootCanvases() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i)
            FindCanvases(*scene->Root(i), canvases);
    }
    // The sort must be stable: orders 5, 0, 5 become 0, 5, 5 with the two fives still in scene
    // order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<UIDrawList::Element> UIDrawList::Build(const glm::vec2& screenSize) {
    std::vector<Element> elements;
    for (Canvas* canvas : RootCanvases()) {
        GameObject& object = *canvas->gameObject();
        const UIFrame frame =
            citybus::ui::EnterCanvas(citybus::ui::RootFrame(canvas, screenSize), object);
        // The canvas object is added here, not by Visit, because its frame comes from EnterCanvas.
        elements.push_back(MakeElement(object, *canvas, 0, frame));
        const UIFrame base = citybus::ui::ChildBase(frame, object);
        for (int i = 0; i < object.ChildCount(); ++i) {
            Visit(*object.Child(i), *canvas, 1, base, elements);
        }
    }
    return elements;
}

GameObject* UIDrawList::Raycast(const std::vector<Element>& elements, const glm::vec2& position) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (StopsPointer(*it, position)) return it->object;
    }
    return nullptr;
}

std::vector<GameObject*> UIDrawList::RaycastAll(const std::vector<Element>& elements,
                                                const glm::vec2& position) {
    std::vector<GameObject*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // A hit does not end the search, so stopping elements behind the front one are listed as
        // well.
        if (StopsPointer(*it, position)) hits.push_back(it->object);
    }
    return hits;
}
