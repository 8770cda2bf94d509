/*
 * Draws the satisfaction gauge from the game controller's state. Selecting a line turns updates on
 * and draws a starting picture, after which Update polls the controller each frame. Finishing a
 * line only clears isActive, so the last picture stays.
 */
#include "busline/SatisfactionDisplay.h"

#include <cmath>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/SingleTruck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SatisfactionDisplay::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &SatisfactionDisplay::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusLineFinish, this,
                         &SatisfactionDisplay::HandleOnBusLineFinish);
}

void SatisfactionDisplay::OnDisable() {
    connections_.DisconnectAll();
}

glm::vec4 SatisfactionDisplay::ColorFor(float fill) const {
    // A fill exactly on a bound falls in the lower band. With a maximum of 40, satisfaction 30
    // gives 0.75 and col_1, 20 gives 0.5 and col_2, 10 gives 0.25 and col_3.
    if (fill > kHighFill) return col_1;
    if (fill > kMiddleFill) return col_2;
    return col_3;
}

void SatisfactionDisplay::Show(float fill, int shown, const glm::vec4& colour) {
    if (Text* text = value.Get()) text->SetText(std::to_string(shown));
    if (Image* gauge = slider.Get()) {
        gauge->SetFillAmount(fill);
        gauge->color = colour;
    }
}

void SatisfactionDisplay::HandleOnBusLineSelected(BusLine*) {
    isActive = true;
    Show(1.0f, 0, col_1);
}

void SatisfactionDisplay::HandleOnBusLineFinish(BusLine*) {
    isActive = false;
}

void SatisfactionDisplay::Update() {
    if (!isActive || !GameController::CurrentLine()) return;
    const SingleTruck* truck = GameController::CurrentTruck();
    // Keeps the division below from meeting a zero or negative maximum; the gauge then keeps its
    // last picture.
    if (!truck || truck->maxSatisfaction <= 0) return;
    const GameController* game = GameController::GetInstance();
    const float satisfaction = game ? game->satisfaction : 0.0f;
    const float fill = satisfaction / static_cast<float>(truck->maxSatisfaction);
    // Only the number is rounded: 12.5 reads 13, while bar and colour use the exact fill.
    Show(fill, static_cast<int>(std::lround(satisfaction)), ColorFor(fill));
}
