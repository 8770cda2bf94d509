#pragma once
#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// A yes/no question over everything (one of it in the game): the cloud
/// panel asks through it which copy to keep when the cloud slot changed
/// since the panel read it. The first dialog made registers itself and
/// hides; a second one destroys itself.
class UITwoChoiceDialog : public Component {
public:
    using Action = std::function<void()>;

    ObjectPtr<Text> mainText;
    ObjectPtr<Text> confirmButtonText;
    ObjectPtr<Text> declineButtonText;
    Action mConfirmAction;
    Action mDeclineAction;

    /// Stores the actions, sets the question and the two button texts in
    /// upper case and shows the dialog. False when there is no dialog.
    static bool Show(Action confirmAction, Action declineAction, const std::string& queryText,
                     const std::string& confirmText, const std::string& declineText);
    /// The registered dialog (null when none).
    static UITwoChoiceDialog* Instance() { return mInstance; }

    void Awake() override;
    void OnDestroy() override;
    /// Hides the dialog, then runs its action when set.
    void Confirm();
    void Decline();

private:
    static inline UITwoChoiceDialog* mInstance = nullptr;
};
