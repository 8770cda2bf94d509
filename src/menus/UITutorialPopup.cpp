/*
 * Shows one tutorial hint at a time: a box with text, a veil that catches clicks, and outlines
 * with connecting lines drawn in screen pixels. Show displays the hint at once or waits for the
 * bus to stop; Display stores it in mCurrentData, places the box and fills one reusable line per
 * rectangle. Click copies that hint, moves on through ShowNext and Hide, then presses the button
 * under a highlighted rectangle. A set mCurrentData means that a hint is showing, and Hide clears
 * it along with the lines, the veil and the pause.
 */
#include "menus/UITutorialPopup.h"

#include <cmath>

#include "core/GameController.h"
#include "menus/TutorialManager.h"
#include "menus/UITutorialMask.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/render/VectorLine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "vehicle/Vehicle.h"

namespace {
constexpr glm::vec4 kVeil{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kBox{0.09f, 0.12f, 0.18f, 0.94f};
constexpr int kTextSize = 22;
constexpr float kTextMargin = 18.0f;

// Both ends are excluded, so spans that merely touch do not count as overlapping: 100 is not
// inside 100 to 200.
bool StrictlyInside(float v, float lo, float hi) {
    return v > lo && v < hi;
}
}  // namespace

UITutorialPopup* UITutorialPopup::Build(GameObject& canvas) {
    GameObject* mask = GameObject::Create("TutorialMask", canvas.transform());
    mask->AddComponent<RectTransform>()->Stretch();
    Image* veil = mask->AddComponent<Image>();
    veil->color = kVeil;

    GameObject* box = GameObject::Create("TutorialPopup", canvas.transform());
    RectTransform* rect = box->AddComponent<RectTransform>();
    box->AddComponent<Image>()->color = kBox;
    GameObject* label = GameObject::Create("TutorialText", box->transform());
    RectTransform* labelRect = label->AddComponent<RectTransform>();
    labelRect->Stretch();
    // On a stretched label a negative size delta shrinks it: -36 on both axes leaves 18 units a
    // side around the text.
    labelRect->sizeDelta = glm::vec2(-2.0f * kTextMargin);
    Text* text = label->AddComponent<Text>();
    text->fontSize = kTextSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    UITutorialPopup* popup = box->AddComponent<UITutorialPopup>();
    popup->tutorialText = text;
    popup->rectTransform = rect;
    popup->clickMask = veil;
    popup->dottedLineTexture = ProceduralTextures::Dotted();
    // The veil's clicks reach the popup's handler too.
    mask->AddComponent<UITutorialMask>()->popup = popup;
    mask->SetActive(false);
    box->SetActive(false);
    return popup;
}

float UITutorialPopup::Scale() const {
    const glm::vec2 screen = Input::ScreenSize();
    if (const Canvas* canvas = mParentCanvas.Get()) return canvas->ScaleFactorFor(screen);
    return screen.y / Canvas::kReferenceResolution.y;
}

// Anchors follow the screen size while offsets are in reference pixels, so just the offsets are
// scaled: at scale 0.5 an offset of 40 moves the corner 20 pixels.
void UITutorialPopup::Corners(const TutorialData::RectData& rect, glm::vec2& min,
                              glm::vec2& max) const {
    const glm::vec2 screen = Input::ScreenSize();
    const float s = Scale();
    min = rect.BottomLeftAnchor(screen) + s * rect.bottomLeftOffset;
    max = rect.TopRightAnchor(screen) + s * rect.topRightOffset;
}

void UITutorialPopup::Show(const TutorialData& data) {
    if (data.waitForStop) {
        StopRoutine("WaitForStopAndShow");
        StartRoutine("WaitForStopAndShow", WaitForStopAndShow(data));
    } else {
        Display(data);
    }
}

// Takes the hint by value because the coroutine outlives the caller's reference. The wait ends at
// or below kStopSpeed, and the hint shows when the bus is then less than maxWaitDist from where
// the wait began: with a limit of 5, a roll of 3 shows it and a roll of 8 drops it. With no body
// the distance is zero.
Routine UITutorialPopup::WaitForStopAndShow(TutorialData data) {
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    Rigidbody* body = nullptr;
    if (bus) {
        body = bus->GetComponent<Rigidbody>();
        if (!body) body = bus->GetComponentInChildren<Rigidbody>();
    }
    busRig = body;
    const glm::vec3 start = body ? body->transform().Position() : glm::vec3(0.0f);
    while (true) {
        // Fetched again on each pass, since the body may be destroyed between two frames; its loss
        // ends the wait.
        Rigidbody* rig = busRig.Get();
        if (!rig || glm::length(rig->Velocity()) <= kStopSpeed) break;
        co_await EndOfFrame();
    }
    Rigidbody* rig = busRig.Get();
    const glm::vec3 at = rig ? rig->transform().Position() : start;
    if (glm::distance(at, start) < data.maxWaitDist) Display(data);
}

void UITutorialPopup::Display(const TutorialData& data) {
    if (!mParentCanvas) {
        // Runs to the root without stopping, so the outermost canvas wins when several are nested.
        for (Transform* t = &transform(); t; t = t->Parent())
            if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) mParentCanvas = canvas;
    }
    const float s = Scale();
    const glm::vec2 screen = Input::ScreenSize();
    mCurrentData = data;
    if (RectTransform* rect = rectTransform.Get()) {
        // Anchored at its screen point: the canvas's scaling applies the reference pixels.
        rect->Set(glm::vec2(data.anchorPositionX, data.anchorPositionY),
                  glm::vec2(data.anchorPositionX, data.anchorPositionY), data.popupPosition,
                  data.popupSize);
    }
    if (Text* text = tutorialText.Get()) text->SetText(data.tutorialText);
    if (Image* mask = clickMask.Get()) mask->gameObject()->SetActive(true);
    gameObject()->SetActive(true);

    // The lines are drawn in screen pixels, so the box's corners are worked out here by hand: at
    // scale 0.5 a 400 by 200 box has a half size of 100 by 50.
    const glm::vec2 centre = data.AnchorPosition(screen) + s * data.popupPosition;
    const glm::vec2 half = s * data.popupSize * 0.5f;
    for (std::size_t i = 0; i < data.rects.size(); ++i) {
        const TutorialData::RectData& r = data.rects[i];
        glm::vec2 min, max;
        Corners(r, min, max);
        // Lines are kept and reused by later hints; a new one is made just for an index not
        // reached before. mPoints grows in the same step, so both vectors share the index.
        if (i >= mRectangleLines.size()) {
            mPoints.emplace_back();
            mRectangleLines.push_back(std::make_unique<VectorLine>(
                "RectLine " + std::to_string(i), std::vector<glm::vec2>{}, nullptr, s * lineWidth,
                VectorLine::LineType::Discrete, VectorLine::Joins::Weld));
        }
        VectorLine& line = *mRectangleLines[i];
        line.SetWidth(s * lineWidth);
        const bool dotted = r.lineType == TutorialData::LineType::Dotted;
        line.texture = dotted ? dottedLineTexture : nullptr;
        line.textureScale = 1.0f;
        std::vector<glm::vec2>& points = mPoints[i];
        points = RoundedRect(min, max, kCornerRadius, kCornerSegments);
        glm::vec2 from, to;
        DrawConnectingLine(min, max, centre - half, centre + half, from, to);
        points.push_back(from);
        points.push_back(to);
        // Drawn as segments: the closed outline, then the connecting line.
        std::vector<glm::vec2> segments;
        // The last two points are from and to, so the loop leaves them out. With 5 segments a
        // corner the outline has 24 points and gives 48 segment ends; the modulo joins point 23
        // back to point 0.
        const std::size_t outline = points.size() - 2;
        for (std::size_t k = 0; k < outline; ++k) {
            segments.push_back(points[k]);
            segments.push_back(points[(k + 1) % outline]);
        }
        // Equal ends are how DrawConnectingLine reports an overlap of rectangle and box; no line
        // is added then.
        if (from != to) {
            segments.push_back(from);
            segments.push_back(to);
        }
        line.points2 = std::move(segments);
        line.SetColor(r.color);
        line.active = true;
        line.Draw();
    }
    if (data.pauseGame) {
        if (data.pauseDelayTime > 0.0f)
            StartRoutine("WaitAndPause", WaitAndPause(data.pauseDelayTime));
        else
            Time::SetTimeScale(0.0f);
    }
}

Routine UITutorialPopup::WaitAndPause(float seconds) {
    co_await WaitForSeconds{seconds};
    if (mCurrentData) Time::SetTimeScale(0.0f);
}

void UITutorialPopup::HideLines() {
    for (auto& line : mRectangleLines)
        line->active = false;
}

// Stopping the delayed pause matters as much as restoring the time scale: left running, it could
// freeze the game under a later hint that asked for no pause. The scale goes to 1 whatever it was
// before.
void UITutorialPopup::Hide() {
    HideLines();
    mCurrentData.reset();
    StopRoutine("WaitAndPause");
    if (Image* mask = clickMask.Get()) mask->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    Time::SetTimeScale(1.0f);
}

void UITutorialPopup::ShowNext() {
    if (!mCurrentData || mCurrentData->nextTutorialId.empty()) {
        Hide();
        return;
    }
    // Copied because Hide resets the hint that owns this string.
    const std::string next = mCurrentData->nextTutorialId;
    Hide();
    // The next hint goes through the manager: shown once, as any other.
    TutorialManager::ShowTutorialPopup(next);
}

void UITutorialPopup::OnPointerClick(PointerEventData& eventData) {
    Click(eventData.position);
}

void UITutorialPopup::Click(const glm::vec2& position) {
    if (!mCurrentData) return;
    // Copied since ShowNext clears or replaces mCurrentData, while the rectangles of the clicked
    // hint are still needed below.
    const TutorialData shown = *mCurrentData;
    ShowNext();
    for (const TutorialData::RectData& r : shown.rects) {
        glm::vec2 min, max;
        Corners(r, min, max);
        if (!(position.x > min.x && position.x < max.x && position.y > min.y && position.y < max.y))
            continue;
        // Through the hint to the control it points at.
        UIEventSystem* events = UIEventSystem::Current();
        Image* mask = clickMask.Get();
        if (!events) break;
        // The next hint may have brought the veil back by now, so it is kept out of the raycast
        // and restored after the presses.
        if (mask) mask->raycastTarget = false;
        for (GameObject* hit : events->RaycastAll(position)) {
            if (hit == gameObject() || (mask && hit == mask->gameObject())) continue;
            if (Button* button = hit->GetComponent<Button>()) button->onClick.Invoke();
        }
        if (mask) mask->raycastTarget = true;
        break;
    }
}

void UITutorialPopup::Update() {
    if (checkForDataUpdate && mCurrentData) Display(*mCurrentData);
}

void UITutorialPopup::OnDestroy() {
    mRectangleLines.clear();
}

const VectorLine* UITutorialPopup::LineAt(std::size_t index) const {
    return index < mRectangleLines.size() ? mRectangleLines[index].get() : nullptr;
}

// Walks counter-clockwise, with y up, from the right end of the top right corner, a quarter turn
// per corner with both ends included: 4 * (segments + 1) points. segments is a divisor, so it must
// be at least 1.
std::vector<glm::vec2> UITutorialPopup::RoundedRect(const glm::vec2& min, const glm::vec2& max,
                                                    float radius, int segments) {
    // Limits the radius to half the shorter side so that the corner arcs cannot cross: a 100 by 12
    // rectangle gets 6 instead of 10.
    const float r = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    const glm::vec2 centres[4] = {{max.x - r, max.y - r},
                                  {min.x + r, max.y - r},
                                  {min.x + r, min.y + r},
                                  {max.x - r, min.y + r}};
    std::vector<glm::vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= segments; ++k) {
            const float angle =
                (corner + static_cast<float>(k) / static_cast<float>(segments)) * 1.5707963f;
            points.push_back(centres[corner] + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return points;
}

// Expects r1 and p1 as the lower corners, r2 and p2 as the upper ones. A rectangle set diagonally
// to the box is joined from the middle of its top or bottom edge to the middle of the box's side:
// (0, 0) to (10, 10) against (100, 100) to (200, 200) gives a line from (5, 10) to (100, 150).
void UITutorialPopup::DrawConnectingLine(const glm::vec2& r1, const glm::vec2& r2,
                                         const glm::vec2& p1, const glm::vec2& p2, glm::vec2& from,
                                         glm::vec2& to) {
    const glm::vec2 c = (r1 + r2) * 0.5f;
    const glm::vec2 left(p1.x, (p1.y + p2.y) * 0.5f), right(p2.x, (p1.y + p2.y) * 0.5f);
    const glm::vec2 top((p1.x + p2.x) * 0.5f, p2.y), bottom((p1.x + p2.x) * 0.5f, p1.y);
    const bool xOverlap = StrictlyInside(r1.x, p1.x, p2.x) || StrictlyInside(r2.x, p1.x, p2.x);
    const bool yOverlap = StrictlyInside(r1.y, p1.y, p2.y) || StrictlyInside(r2.y, p1.y, p2.y);
    // Catches a rectangle wider or taller than the box, whose edges both lie outside the box's
    // span although it sits in line with it.
    const bool centreInside = StrictlyInside(c.x, p1.x, p2.x) || StrictlyInside(c.y, p1.y, p2.y);
    if (!xOverlap && !yOverlap && !centreInside) {
        if (r2.x < p1.x && r2.y < p1.y) {
            from = {c.x, r2.y};
            to = left;
        } else if (r1.x > p2.x && r2.y < p1.y) {
            from = {c.x, r2.y};
            to = right;
        } else if (r1.x > p2.x && r1.y > p2.y) {
            from = {c.x, r1.y};
            to = right;
        } else {
            from = {c.x, r1.y};
            to = left;
        }
        return;
    }
    // Above and below are tried before left and right. A rectangle (120, 0) to (140, 20) under the
    // same box is joined from its top (130, 20) to the box's bottom (150, 100).
    if (r1.y > p2.y) {
        from = {c.x, r1.y};
        to = top;
    } else if (r2.y < p1.y) {
        from = {c.x, r2.y};
        to = bottom;
    } else if (r2.x < p1.x) {
        from = {r2.x, c.y};
        to = left;
    } else if (r1.x > p2.x) {
        from = {r1.x, c.y};
        to = right;
    } else {
        from = to = glm::vec2(0.0f);
    }
}
