/*
 * Shows or hides the feedback form and passes the player's choice to Rate, doing nothing when
 * there is no Rate.
 */
#include "services/FormPopup.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/InputField.h"
#include "services/Rate.h"

void FormPopup::Show() {
    gameObject()->SetActive(true);
}

void FormPopup::Hide() {
    gameObject()->SetActive(false);
}

void FormPopup::Later() {
    if (Rate* rate = Rate::getInstance()) rate->DontRateLater();
}

void FormPopup::Send() {
    const InputField* field = input.Get();
    // A missing input field sends an empty text.
    if (Rate* rate = Rate::getInstance()) rate->SendForm(field ? field->text() : std::string());
}
