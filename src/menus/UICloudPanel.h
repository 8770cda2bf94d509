#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/CloudSaves.h"
#include "persistence/GameSlots.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Text;
class UICloudSlot;
class UIConfimPopup;
class UIErrorPopup;

/// The cloud save panel: the local save slots (newest first) beside the row
/// of three cloud slots on the services server. The player picks one of each
/// side; the side picked first is where the copy comes from: a local save
/// then a cloud slot asks to upload, a cloud save then a local slot (or an
/// empty one, which makes a new profile) asks to download. Confirmed, the
/// processing popup shows until the server has answered, and the panel is
/// read again.
///
/// An upload names the cloud revision the panel read; when another game
/// changed that cloud slot meanwhile, the two-choice dialog asks which copy
/// to keep. A download replaces nothing local until the whole save has come
/// and is valid (`CloudSaves`). Offline the status line says so, the cloud
/// slots read "OFFLINE", and a copy asked for only says why it cannot run.
class UICloudPanel : public Component {
public:
    static constexpr const char* kUploadQuestion =
        "ARE YOU SURE YOU WANT TO UPLOAD THIS LOCAL SAVE TO ICLOUD SLOT?";
    static constexpr const char* kDownloadQuestion =
        "ARE YOU SURE YOU WANT TO DOWNLOAD THIS ICLOUD SAVE TO LOCAL SLOT?";
    static constexpr const char* kConflictQuestion =
        "This cloud slot was changed by another game since the panel read it. Which save do you "
        "keep?";
    static constexpr const char* kOfflineMessage =
        "OFFLINE: the cloud saves need the services server (set its address in the online "
        "options). Nothing was copied.";

    ObjectPtr<UIConfimPopup> confirmPopup;
    /// Shown while a copy runs.
    ObjectPtr<GameObject> processingPopup;
    ObjectPtr<UIErrorPopup> errorPopup;
    /// The server's state ("ONLINE", "OFFLINE"…).
    ObjectPtr<Text> statusText;
    std::vector<ObjectPtr<UICloudSlot>> localSlots;
    std::vector<ObjectPtr<UICloudSlot>> cloudSlots;

    int localSlotSelected = -1;
    int cloudSlotSelected = -1;
    bool localSelectedFirst = true;
    int cloudIdSelected = 0;
    std::vector<GameSlots::GameSlot> gameSlots;
    std::vector<GameSlots::GameSlot> gameCloudSlots;

    void OnEnable() override;
    /// Reads the local slots now and the cloud slots from the server, and
    /// clears the selection.
    void Refresh();
    /// A slot widget was clicked.
    void ButtonLocalClicked(UICloudSlot* widget);
    /// The confirmation's buttons.
    void ConfirmSync();
    void CancelSync();
    /// Runs the confirmed copy with the processing popup shown, then reads
    /// the panel again (or asks, or says what went wrong).
    void WaitForDownload(bool upload, bool overwrite);
    /// Whether a copy is waiting for the server.
    bool Busy() const { return busy; }
    void Close();

private:
    void ShowLocal();
    void ShowCloud();
    void ShowStatus();
    void Finish(bool upload, const CloudSaves::Answer& answer);
    void AskWhichToKeep();

    std::shared_ptr<CloudSaves> cloud = std::make_shared<CloudSaves>();
    bool busy = false;
    bool cloudRead = false;
    /// Grows with every refresh, so a late answer to an older one is dropped.
    int refreshes = 0;
    /// The copy being made: the local slot and cloud index it joins.
    int syncLocal = -1;
    int syncCloud = -1;
};
