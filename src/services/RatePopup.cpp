/*
 * Holds the chosen star count until the player confirms it, then hands it to Rate::SetRate.
 */
#include "services/RatePopup.h"

#include "platform/runtime/GameObject.h"
#include "services/Rate.h"

void RatePopup::Show() {
    gameObject()->SetActive(true);
    currentRate = 0;
    if (GameObject* row = buttons.Get()) row->SetActive(false);
    for (const auto& star : stars)
        if (GameObject* image = star.Get()) image->SetActive(false);
}

void RatePopup::Hide() {
    gameObject()->SetActive(false);
}

void RatePopup::SelectRate(int rate) {
    currentRate = rate;
    // Index i stands for star i + 1: rate 3 lights indices 0 to 2 and darkens 3 and 4, so a lower
    // second choice clears stars.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (GameObject* image = stars[i].Get()) image->SetActive(rate >= static_cast<int>(i) + 1);
    if (GameObject* row = buttons.Get()) row->SetActive(true);
}

void RatePopup::SendRate() {
    if (Rate* rate = Rate::getInstance()) rate->SetRate(currentRate);
}
