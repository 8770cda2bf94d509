#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Text;

/// The online services' menu (F4 while driving, until the start menu holds
/// these buttons): cloud saves, achievements, leaderboard, rate the game,
/// share, mail a friend, online options, and the server's state. F4 again
/// or Close hides it (Escape stays the game's pause).
class OnlineMenu : public Component {
public:
    ObjectPtr<GameObject> panel;
    ObjectPtr<Text> statusText;

    void Update() override;
    void Show();
    void Hide();
    void Toggle();
    bool IsShown() const;
};
