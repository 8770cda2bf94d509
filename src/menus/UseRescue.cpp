/*
 * Spends a stored rescue item to resume the lost game, or starts a purchase when none is left. The
 * binding made in OnEnable leads clicks to OnClick until OnDisable drops it.
 */
#include "menus/UseRescue.h"

#include "core/GameController.h"
#include "menus/RescueCounterInfo.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/GameObject.h"

namespace {

constexpr const char* kItemsKey = "rescue_items";

}  // namespace

void UseRescue::OnEnable() {
    click_.Bind(GetComponent<Button>(), this, &UseRescue::OnClick);
}

void UseRescue::OnDisable() {
    click_.Unbind();
}

void UseRescue::RefreshCounter() {
    if (RescueCounterInfo* counter = rescueCounter.Get()) counter->Refresh();
}

void UseRescue::OnClick() {
    // A missing key counts as zero. With 1 stored, the click leaves 0 and resumes; the next one
    // goes to the purchase.
    const int items = OrvPlayerPrefs::HasKey(kItemsKey) ? OrvPlayerPrefs::GetInt(kItemsKey) : 0;
    if (items > 0) {
        OrvPlayerPrefs::SetInt(kItemsKey, items - 1);
        RefreshCounter();
        if (GameController* game = GameController::GetInstance()) game->unpauseGame();
        if (GameObject* panel = lostPanel.Get()) panel->SetActive(false);
        return;
    }
    OrvPaymentSystem::getInstance().buyItem(inapp, gameObject());
}

void UseRescue::purchaseSuccessful() {
    OrvPlayerPrefs::SetInt(kItemsKey, kPackItems);
    OrvPlayerPrefs::Save();
    RefreshCounter();
}
