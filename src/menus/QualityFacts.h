#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The graphics page's figures: what the renderer draws at the quality
/// level now in effect (resolution, shadows, anti-aliasing, draw distance,
/// lights, rain), shown again whenever the level changes.
class QualityFacts : public Component {
public:
    ObjectPtr<Text> resolution;
    ObjectPtr<Text> shadows;
    ObjectPtr<Text> antiAliasing;
    ObjectPtr<Text> drawDistance;
    ObjectPtr<Text> lights;
    ObjectPtr<Text> rain;

    void OnEnable() override;
    void OnDisable() override;
    void Show();

private:
    Event<int>::ListenerToken token_ = 0;
    Event<>::ListenerToken languageToken_ = 0;
};
