/*
 * Draws one slot widget from the save it holds. `ShowUnselected` picks the state, `Play` applies
 * its frame, coin and empty texts, and `Refresh` writes the coins and time of a held save.
 */
#include "menus/UICloudSlot.h"

#include "menus/CloudSaves.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UICloudSlot::Refresh() {
    if (!slot) return;
    const int coins = isLocal ? OrvPaymentSystem::getInstance().getCoins(slot->slotNumber)
                              : OrvPlayerPrefs::GetInt(CloudSaves::CloudCoinKey(cloudSlotNum));
    if (Text* text = coinText.Get()) text->SetText(std::to_string(coins));
    if (Text* text = dateText.Get()) text->SetText(slot->saveTime);
}

void UICloudSlot::ShowUnselected() {
    Play(slot ? kSlot : kEmptySlot);
}

void UICloudSlot::Play(const std::string& newState) {
    state = newState;
    const bool selected = state == kSelectedSlot || state == kEmptySelectedSlot;
    const bool empty = state == kEmptySlot || state == kEmptySelectedSlot;
    if (Image* image = frame.Get()) image->sprite = selected ? "row_active" : "row";
    if (Image* coin = coinIcon.Get()) coin->SetEnabled(!empty);
    // Both texts are reset here because `Refresh` returns early without a save and would leave the
    // old ones standing.
    if (empty) {
        if (Text* text = coinText.Get()) text->SetText("");
        if (Text* text = dateText.Get()) text->SetText("EMPTY");
    }
}
