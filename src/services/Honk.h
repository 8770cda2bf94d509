#pragma once
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

class AudioClip;

/// A horn that sounds as long as it is held (the on-screen wheel's hub):
/// `honk` loops on the effects while pressed and stops when released.
class Honk : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::shared_ptr<const AudioClip> honk;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPress(bool isDown);

private:
    bool sounding_ = false;
};
