#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The street names written over a picture of the map: each name of the
/// city's map (`MapView::labels`) where the map camera ("MapCamera") sees
/// its street, upright however the map is turned, and only while the map
/// shows streets large enough to read (not over a whole line's preview).
///
/// How it works: on the picture's object (a fixed-size rectangle showing
/// the map camera's picture); it makes a text per name when enabled and
/// every LateUpdate puts each where the camera projects its street,
/// hiding those off the picture.
class MapLabels : public Component {
public:
    /// Names show while the map's view is at most this big (half its height), metres.
    static constexpr float kMostViewMetres = 420.0f;
    /// Names this near the picture's edge are hidden, as a share of its size.
    static constexpr float kEdgeShare = 0.06f;
    static constexpr int kFontSize = 11;

    void OnEnable() override;
    void LateUpdate() override;
    /// The names shown now (tests read them).
    std::vector<const Text*> Shown() const;

private:
    void Make();

    std::vector<ObjectPtr<Text>> texts_;
    std::vector<glm::vec3> places_;
    bool made_ = false;
};
