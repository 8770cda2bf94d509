/*
 * Listens to the wallet's refusals between OnEnable and OnDisable; Show and Close switch the popup
 * and move this object to opposite ends of its siblings' drawing order.
 */
#include "menus/CoinPopup.h"

#include "persistence/OrvPaymentSystem.h"
#include "platform/runtime/GameObject.h"

void CoinPopup::OnEnable() {
    connections_.Connect(OrvPaymentSystem::OnCoinFailed, this, &CoinPopup::Show);
}

void CoinPopup::OnDisable() {
    connections_.DisconnectAll();
}

void CoinPopup::Show() {
    if (GameObject* shown = popup.Get()) shown->SetActive(true);
    transform().SetAsLastSibling();
}

void CoinPopup::Close() {
    if (GameObject* shown = popup.Get()) shown->SetActive(false);
    transform().SetAsFirstSibling();
}
