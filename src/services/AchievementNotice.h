#pragma once
#include <deque>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Text;

/// The notice across the top of the screen while driving when an
/// achievement unlocks: "ACHIEVEMENT UNLOCKED" and its name, for a few
/// seconds (real time, so a pause does not hold it). Several in a row are
/// shown one after the other.
class AchievementNotice : public Component {
public:
    static constexpr float kShowSeconds = 4.0f;

    /// The banner (shown while a notice is up).
    ObjectPtr<GameObject> banner;
    ObjectPtr<Text> nameText;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// Queues a notice for `name`.
    void Notify(const std::string& name);
    /// The notice up now ("" when none).
    const std::string& Showing() const { return showing; }

private:
    void Next();

    std::deque<std::string> waiting;
    std::string showing;
    float left = 0.0f;
    EventConnections connections;
};
