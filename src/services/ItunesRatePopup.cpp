/*
 * Shows or hides its own object and passes the player's answers to the Rate singleton; without
 * one, an answer does nothing.
 */
#include "services/ItunesRatePopup.h"

#include "platform/runtime/GameObject.h"
#include "services/Rate.h"

void ItunesRatePopup::Show(bool isFirst) {
    (void)isFirst;
    gameObject()->SetActive(true);
}

void ItunesRatePopup::Hide() {
    gameObject()->SetActive(false);
}

void ItunesRatePopup::Later() {
    if (Rate* rate = Rate::getInstance()) rate->RateLater();
}

void ItunesRatePopup::GoToRate() {
    if (Rate* rate = Rate::getInstance()) rate->GoToRate();
}
