#pragma once
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Animator;
class BusNPC;
class FigureAnimator;
class GameObject;

/// Draws a pooled passenger as a simple figure that stands, walks, climbs
/// the bus's steps and sits, from its animation state ("Idle" stands,
/// "Walk" walks, "Stairs" climbs, "StandToSit" and "SittingIdle" sit with
/// the hips on the seat, "Wheelchair" sits in a wheelchair that rolls
/// along). Looks vary by passenger: height, skin, clothes; elderly ones
/// are grey-haired and a little shorter, wheelchair users sit in a chair.
///
/// How it works: on the BusNPC's object (the city scene adds it to every
/// pooled character). The figure is a child of the character, so it shows
/// and hides with it; riding in a bus it is put where the drawn bus is
/// (BusView), so it keeps still inside the smoothly moving body. It reads
/// the character and never changes it.
class PassengerView : public Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    void BuildFigure();
    void FollowDrawnBus();

    ObjectPtr<BusNPC> npc_;
    ObjectPtr<Animator> animator_;
    /// Posed like the character (or its place in the drawn bus).
    GameObject* holder_ = nullptr;
    /// The figure under the holder, lifted or lowered for sitting.
    GameObject* figure_ = nullptr;
    GameObject* wheelchair_ = nullptr;
    FigureAnimator* pose_ = nullptr;
    float hipHeight_ = 0.9f;
};
