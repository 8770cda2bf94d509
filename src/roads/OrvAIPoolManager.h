#pragma once
#include <deque>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The pool of the city's AI cars: a fixed set of car objects made with the
/// scene, handed out to spawn zones and taken back, never destroyed in play.
///
/// How it works: at creation every direct child of the pool's object (the
/// cars, authored as inactive children) is queued in child order.
/// `GetItem` hands out the oldest queued car; `SetItem` takes one back,
/// parents it under the pool again at the pool's origin. A car is queued at
/// most once: giving back a car that is already in the pool changes
/// nothing. A car given back is also dropped from the spawn zone that had
/// spawned it, so each car is in exactly one place: in the pool, or out
/// with one zone (or placed by the road manager).
class OrvAIPoolManager : public Component {
public:
    /// The queued cars, oldest first.
    std::deque<ObjectPtr<GameObject>> queue;

    /// The first pool of the loaded scenes, or null.
    static OrvAIPoolManager* GetInstance();

    void Awake() override;

    /// The oldest queued car (taken out of the queue), or null when empty.
    GameObject* GetItem();
    /// Takes a car back (see above). Null does nothing.
    void SetItem(GameObject* car);
    /// Cars in the queue.
    int Count() const;
    bool Contains(const GameObject* car) const;
};
