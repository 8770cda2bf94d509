#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "menus/TutorialData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class Canvas;
class Image;
class RectTransform;
class Rigidbody;
class Text;
class Texture;
class VectorLine;

/// The tutorial's popup: a box with the hint's text over a veil that
/// catches clicks, a rounded outline round each highlighted rectangle of
/// the hint (solid or dotted) and a line from each rectangle to the box.
/// A click anywhere moves on to the next hint of the chain, or hides the
/// popup; a click inside a highlighted rectangle also presses the control
/// under it. A hint may pause the game while it shows, and a hint that
/// waits for the bus to stop is shown only once it stands still where it
/// was (within `maxWaitDist`).
///
/// `Build(canvas)` makes the popup on a canvas; `TutorialManager` shows it.
class UITutorialPopup : public Component, public IPointerClickHandler {
public:
    static constexpr float kCornerRadius = 10.0f;
    static constexpr int kCornerSegments = 5;
    static constexpr float kStopSpeed = 0.02f;

    ObjectPtr<Text> tutorialText;
    float lineWidth = 5.0f;
    ObjectPtr<RectTransform> rectTransform;
    std::shared_ptr<Texture> dottedLineTexture;
    ObjectPtr<Image> clickMask;
    bool checkForDataUpdate = false;
    ObjectPtr<Rigidbody> busRig;

    /// The popup, hidden, on `canvas`.
    static UITutorialPopup* Build(GameObject& canvas);

    void Show(const TutorialData& data);
    void Display(const TutorialData& data);
    void Hide();
    void ShowNext();
    /// The click on the popup or its veil at `position` (screen pixels).
    void Click(const glm::vec2& position);
    const TutorialData* Current() const { return mCurrentData ? &*mCurrentData : nullptr; }
    bool IsShown() const { return mCurrentData.has_value(); }

    /// Where the line from a rectangle (corners `r1`–`r2`) meets a popup
    /// box (`p1`–`p2`); both points at the origin when they overlap.
    static void DrawConnectingLine(const glm::vec2& r1, const glm::vec2& r2, const glm::vec2& p1,
                                   const glm::vec2& p2, glm::vec2& from, glm::vec2& to);
    /// A rounded rectangle's outline, corner by corner.
    static std::vector<glm::vec2> RoundedRect(const glm::vec2& min, const glm::vec2& max,
                                              float radius, int segments);

    /// Line `index` (for tests and the render check), or null.
    const VectorLine* LineAt(std::size_t index) const;
    std::size_t LineCount() const { return mRectangleLines.size(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine WaitForStopAndShow(TutorialData data);
    Routine WaitAndPause(float seconds);
    void HideLines();
    /// The canvas's scale for the screen, s.
    float Scale() const;
    /// Corners of rectangle `rect` on the screen, pixels.
    void Corners(const TutorialData::RectData& rect, glm::vec2& min, glm::vec2& max) const;

    ObjectPtr<Canvas> mParentCanvas;
    std::vector<std::vector<glm::vec2>> mPoints;
    std::vector<std::unique_ptr<VectorLine>> mRectangleLines;
    std::optional<TutorialData> mCurrentData;
};
