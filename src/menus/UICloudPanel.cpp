/*
 * Pairs a local save with a cloud slot and copies one over the other. `Refresh` fills both rows,
 * clicks build up a selection until a question can be asked, and `ConfirmSync` freezes that
 * selection for `WaitForDownload`. The answer comes back through `Finish`, which refreshes the
 * panel or, on an upload conflict, asks which copy to keep. Server answers arrive by callback, so
 * each looks the panel up again before touching it. `busy` blocks clicks and further copies while
 * one runs.
 */
#include "menus/UICloudPanel.h"

#include <algorithm>

#include "menus/UICloudSlot.h"
#include "menus/UIConfimPopup.h"
#include "menus/UIErrorPopup.h"
#include "menus/UITwoChoiceDialog.h"
#include "persistence/OnlineClient.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// Equal save times keep the order they were read in, because the sort is stable.
void SortNewestFirst(std::vector<GameSlots::GameSlot>& slots) {
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.saveTime > b.saveTime; });
}

}  // namespace

void UICloudPanel::OnEnable() {
    Refresh();
}

void UICloudPanel::Refresh() {
    const GameSlots fresh;
    gameSlots.clear();
    for (const auto& slot : fresh.GetSlots())
        gameSlots.push_back(*slot);
    SortNewestFirst(gameSlots);
    // In both selections -1 means nothing picked, -2 an empty slot picked, and 0 or more the slot
    // number of a save.
    localSlotSelected = cloudSlotSelected = -1;
    localSelectedFirst = true;
    ShowLocal();
    ShowCloud();
    ShowStatus();
    // With refreshes 1 and 2 under way, the answer to 1 finds `refreshes` at 2 and returns without
    // touching the rows.
    const int refresh = ++refreshes;
    ObjectPtr<UICloudPanel> self(this);
    std::weak_ptr<CloudSaves> list = cloud;
    cloud->Refresh([self, list, refresh](const CloudSaves::Answer&) {
        UICloudPanel* panel = self.Get();
        const auto saves = list.lock();
        if (!panel || !saves || refresh != panel->refreshes) return;
        panel->cloudRead = true;
        panel->gameCloudSlots = saves->Slots();
        SortNewestFirst(panel->gameCloudSlots);
        // A cloud pick made during the read referred to the old row, so it is dropped before the
        // new one is drawn.
        panel->cloudSlotSelected = -1;
        panel->ShowCloud();
        panel->ShowStatus();
    });
}

void UICloudPanel::ShowLocal() {
    for (std::size_t i = 0; i < localSlots.size(); ++i) {
        UICloudSlot* widget = localSlots[i].Get();
        if (!widget) continue;
        widget->isLocal = true;
        widget->slot.reset();
        // `i` is a position in the sorted list, not a slot number; clicks therefore read
        // `slotNumber` from the save itself.
        if (i < gameSlots.size()) widget->slot = gameSlots[i];
        widget->ShowUnselected();
        widget->Refresh();
    }
}

void UICloudPanel::ShowCloud() {
    // `cloudRead` stays true after the first answer, so later refreshes show the previous cloud
    // list while the new one is read.
    const bool offline = cloudRead && cloud->Offline();
    for (std::size_t i = 0; i < cloudSlots.size(); ++i) {
        UICloudSlot* widget = cloudSlots[i].Get();
        if (!widget) continue;
        widget->isLocal = false;
        widget->cloudSlotNum = static_cast<int>(i);
        widget->slot.reset();
        // Cloud saves go to the widget whose index equals their slot number, so the sort does not
        // move them.
        for (const GameSlots::GameSlot& slot : gameCloudSlots)
            if (slot.slotNumber == static_cast<int>(i)) widget->slot = slot;
        if (offline) widget->slot.reset();
        widget->ShowUnselected();
        widget->Refresh();
        // This must follow `ShowUnselected`, whose `Play` writes "EMPTY" and would cover the
        // offline or reading text.
        if (Text* date = widget->dateText.Get(); date && !widget->slot)
            date->SetText(offline ? "OFFLINE" : cloudRead ? "EMPTY" : "READING...");
    }
}

void UICloudPanel::ShowStatus() {
    if (Text* status = statusText.Get()) status->SetText(OnlineClient::getInstance().StatusText());
}

// Updates the clicked side, then asks once both sides fit. For example, local save 3 and then
// empty cloud widget 1 give `localSlotSelected` 3, `cloudSlotSelected` -2 and `cloudIdSelected` 1,
// with the local side first, so the upload question shows.
void UICloudPanel::ButtonLocalClicked(UICloudSlot* widget) {
    if (!widget || busy) return;
    if (widget->isLocal) {
        for (const auto& each : localSlots)
            if (UICloudSlot* other = each.Get()) other->ShowUnselected();
        if (widget->slot) {
            if (widget->slot->slotNumber == localSlotSelected) {
                localSlotSelected = -1;
                // With the local pick taken back, a cloud save still picked becomes the source.
                localSelectedFirst = false;
                widget->Play(UICloudSlot::kSlot);
            } else {
                localSelectedFirst = cloudSlotSelected == -1;
                widget->Play(UICloudSlot::kSelectedSlot);
                localSlotSelected = widget->slot->slotNumber;
            }
        } else if (localSlotSelected != -2) {
            localSelectedFirst = cloudSlotSelected == -1;
            localSlotSelected = -2;
            widget->Play(UICloudSlot::kEmptySelectedSlot);
        } else {
            widget->Play(UICloudSlot::kEmptySlot);
            localSlotSelected = -1;
        }
    } else {
        // Kept apart from `cloudSlotSelected`, since -2 does not say which empty slot an upload
        // should fill.
        cloudIdSelected = widget->cloudSlotNum;
        for (const auto& each : cloudSlots)
            if (UICloudSlot* other = each.Get()) other->ShowUnselected();
        if (widget->slot) {
            if (widget->slot->slotNumber == cloudSlotSelected) {
                cloudSlotSelected = -1;
                widget->Play(UICloudSlot::kSlot);
            } else {
                localSelectedFirst = localSlotSelected != -1;
                widget->Play(UICloudSlot::kSelectedSlot);
                cloudSlotSelected = widget->slot->slotNumber;
            }
        } else if (cloudSlotSelected == -1 && localSlotSelected != -1) {
            cloudSlotSelected = -2;
            widget->Play(UICloudSlot::kEmptySelectedSlot);
        } else {
            cloudSlotSelected = -1;
            widget->Play(UICloudSlot::kEmptySlot);
        }
    }
    UIConfimPopup* popup = confirmPopup.Get();
    if (!popup) return;
    // The source must be a real save (0 or more), while the target may also be an empty slot (-2).
    if (localSelectedFirst) {
        if (localSlotSelected >= 0 && cloudSlotSelected != -1) popup->Show(kUploadQuestion);
    } else if (localSlotSelected != -1 && cloudSlotSelected >= 0) {
        popup->Show(kDownloadQuestion);
    }
}

// Copies the selection into `syncLocal` and `syncCloud`, which the conflict dialog reuses later.
// An upload takes the clicked widget's index, because its target may be empty; a download takes
// the slot number of the cloud save.
void UICloudPanel::ConfirmSync() {
    if (UIConfimPopup* popup = confirmPopup.Get()) popup->Hide();
    const bool upload = localSelectedFirst;
    syncLocal = localSlotSelected;
    syncCloud = upload ? cloudIdSelected : cloudSlotSelected;
    WaitForDownload(upload, false);
}

void UICloudPanel::CancelSync() {
    if (UIConfimPopup* popup = confirmPopup.Get()) popup->Hide();
    Refresh();
}

void UICloudPanel::WaitForDownload(bool upload, bool overwrite) {
    if (busy) return;
    // Set before the request starts, so that `Finish` clears it even if the answer comes during
    // the call.
    busy = true;
    if (GameObject* popup = processingPopup.Get()) popup->SetActive(true);
    ObjectPtr<UICloudPanel> self(this);
    const auto done = [self, upload](const CloudSaves::Answer& answer) {
        if (UICloudPanel* panel = self.Get()) panel->Finish(upload, answer);
    };
    if (upload)
        cloud->Upload(syncLocal, syncCloud, overwrite, done);
    else
        cloud->Download(syncCloud, syncLocal, done);
}

void UICloudPanel::Finish(bool upload, const CloudSaves::Answer& answer) {
    // Cleared before the outcome is handled, because the conflict dialog starts a new copy through
    // `WaitForDownload`, which returns at once while `busy` is set.
    busy = false;
    if (GameObject* popup = processingPopup.Get()) popup->SetActive(false);
    switch (answer.outcome) {
        case CloudSaves::Outcome::Done:
            break;
        case CloudSaves::Outcome::Conflict:
            if (upload) {
                AskWhichToKeep();
                // The refresh is left to the dialog's choices or the copy they start.
                return;
            }
            // Only an upload can offer a choice; a conflict on a download is reported like a
            // failure.
            [[fallthrough]];
        case CloudSaves::Outcome::Failed:
            if (UIErrorPopup* popup = errorPopup.Get())
                popup->Show(answer.message.empty() ? "The copy did not succeed." : answer.message);
            break;
        case CloudSaves::Outcome::Offline:
            if (UIErrorPopup* popup = errorPopup.Get()) popup->Show(kOfflineMessage);
            break;
    }
    Refresh();
}

// Keeping the local save repeats the upload with `overwrite` set; keeping the cloud save turns the
// copy round and downloads the same pair. If the dialog cannot be shown, the copy is dropped and
// the panel read again.
void UICloudPanel::AskWhichToKeep() {
    ObjectPtr<UICloudPanel> self(this);
    const bool asked = UITwoChoiceDialog::Show(
        [self] {
            if (UICloudPanel* panel = self.Get()) panel->WaitForDownload(true, true);
        },
        [self] {
            if (UICloudPanel* panel = self.Get()) {
                if (panel->syncLocal >= 0)
                    panel->WaitForDownload(false, false);
                else
                    panel->Refresh();
            }
        },
        kConflictQuestion, "Keep local", "Keep cloud");
    if (!asked) Refresh();
}

void UICloudPanel::Close() {
    if (UIConfimPopup* popup = confirmPopup.Get()) popup->Hide();
    gameObject()->SetActive(false);
}
