/*
 * Builds the cloud save panel as a tree of widgets and wires its buttons. Build makes the hidden
 * panel first, then fills it with slots, captions and popups and gives the panel component
 * pointers to them; the file-local builders each make one such piece. Click handlers hold
 * ObjectPtr handles instead of bare pointers and test the object they call on, so a click after it
 * is gone does nothing. MakeOpenButton comes last, because it needs the Parts that Build returns.
 */
#include "menus/CloudPanelPrefab.h"

#include <string>

#include "menus/PopupFrame.h"
#include "menus/UICloudButton.h"
#include "menus/UICloudPanel.h"
#include "menus/UICloudSlot.h"
#include "menus/UIConfimPopup.h"
#include "menus/UIErrorPopup.h"
#include "menus/UITwoChoiceDialog.h"
#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Positions are centres in panel units, with y growing upward. The columns sit at a quarter and
// three quarters of the width: 860 / 4 = 215 and 3 × 215 = 645, so a new panel width means
// changing both.
constexpr glm::vec2 kPanelSize{860.0f, 560.0f};
constexpr glm::vec2 kSlotSize{380.0f, 88.0f};
constexpr float kLocalX = 215.0f;
constexpr float kCloudX = 645.0f;
constexpr float kFirstSlotY = 372.0f;
// Slots are 88 high, so a step of 100 leaves a gap of 12 between rows.
constexpr float kSlotStep = 100.0f;
constexpr glm::vec2 kDialogSize{660.0f, 280.0f};
constexpr glm::vec2 kButtonSize{220.0f, 56.0f};

// Builds one slot row for either side; only the column, the object's name and isLocal differ.
// Index 2 gives y = 372 - 200 = 172, so the row's lower edge is at 128, above the hint centred at
// 100.
UICloudSlot* BuildSlot(Transform& box, UICloudPanel& panel, bool local, int index) {
    const std::string name = std::string(local ? "LocalSlot" : "CloudSlot") + std::to_string(index);
    const glm::vec2 at{local ? kLocalX : kCloudX, kFirstSlotY - kSlotStep * index};
    Image* frame = PanelKit::Frame(box, name, at, kSlotSize, "row");
    frame->raycastTarget = true;
    Transform& widget = frame->transform();
    auto* button = widget.gameObject()->AddComponent<Button>();
    button->targetGraphic = frame;
    auto* slot = widget.gameObject()->AddComponent<UICloudSlot>();
    slot->isLocal = local;
    slot->cloudSlotNum = index;
    slot->frame = frame;
    slot->coinIcon =
        PanelKit::Icon(widget, "Coin", {36.0f, kSlotSize.y * 0.5f}, {38.0f, 38.0f}, "icon_coin");
    slot->coinText = PanelKit::Value(widget, "Coins", {134.0f, kSlotSize.y * 0.5f}, {140.0f, 40.0f},
                                     PanelKit::kValueSize, TextAnchor::MiddleLeft);
    slot->dateText = PanelKit::Label(widget, "Date", {292.0f, kSlotSize.y * 0.5f}, {164.0f, 32.0f},
                                     "", PanelKit::kTextSize, TextAnchor::MiddleRight);
    // Both sides share this handler, whatever its name says; the panel gets the clicked slot and
    // can tell the sides apart by isLocal.
    ObjectPtr<UICloudPanel> owner(&panel);
    ObjectPtr<UICloudSlot> self(slot);
    button->onClick.AddListener([owner, self] {
        if (UICloudPanel* p = owner.Get()) p->ButtonLocalClicked(self.Get());
    });
    return slot;
}

// The answers go straight to the panel's ConfirmSync and CancelSync, while the component keeps the
// buttons and labels reachable. The object is hidden only at the end, once everything is wired.
UIConfimPopup* BuildConfirm(Transform& canvas, UICloudPanel& panel) {
    const PopupFrame::Parts popup = PopupFrame::Build(canvas, "CloudConfirm", kDialogSize);
    auto* confirm = popup.root->AddComponent<UIConfimPopup>();
    confirm->text = PopupFrame::Message(*popup.box, kDialogSize);
    const PopupFrame::Answers answers = PopupFrame::TwoButtons(
        *popup.box, kDialogSize, {"Yes", "YES", "button_go"}, {"No", "NO", "button_stop"});
    confirm->positiveButton = answers.left;
    confirm->negativeButton = answers.right;
    confirm->positiveLabel = PopupFrame::LabelOf(*answers.left);
    confirm->negativeLabel = PopupFrame::LabelOf(*answers.right);
    ObjectPtr<UICloudPanel> owner(&panel);
    answers.left->onClick.AddListener([owner] {
        if (UICloudPanel* p = owner.Get()) p->ConfirmSync();
    });
    answers.right->onClick.AddListener([owner] {
        if (UICloudPanel* p = owner.Get()) p->CancelSync();
    });
    popup.root->SetActive(false);
    return confirm;
}

// Has no button, so the player cannot dismiss it; whoever shows it must hide it again.
GameObject* BuildProcessing(Transform& canvas) {
    const glm::vec2 size{440.0f, 150.0f};
    const PopupFrame::Parts popup = PopupFrame::Build(canvas, "CloudProcessing", size);
    PanelKit::Label(*popup.box, "Text", size * 0.5f, {size.x - 40.0f, 60.0f}, "PROCESSING...",
                    PanelKit::kTitleSize)
        ->fontStyle = FontStyle::Bold;
    popup.root->SetActive(false);
    return popup.root;
}

// Unlike the confirmation, this popup closes itself through its own Hide and holds no pointer to
// the panel, so it does not depend on the panel being open.
UIErrorPopup* BuildError(Transform& canvas) {
    const PopupFrame::Parts popup = PopupFrame::Build(canvas, "CloudError", kDialogSize);
    auto* error = popup.root->AddComponent<UIErrorPopup>();
    error->text = PopupFrame::Message(*popup.box, kDialogSize);
    Button* ok =
        PanelKit::PushButton(*popup.box, "Ok", {kDialogSize.x * 0.5f, 56.0f}, kButtonSize, "OK");
    error->confirmButton = ok;
    error->confirmButtonLabel = PopupFrame::LabelOf(*ok);
    ObjectPtr<UIErrorPopup> self(error);
    ok->onClick.AddListener([self] {
        if (UIErrorPopup* e = self.Get()) e->Hide();
    });
    popup.root->SetActive(false);
    return error;
}

// Both captions start empty, so they have to be set through the two text fields before the dialog
// is shown.
UITwoChoiceDialog* BuildDialog(Transform& canvas) {
    const PopupFrame::Parts popup = PopupFrame::Build(canvas, "TwoChoiceDialog", kDialogSize);
    // It registers itself at creation and hides.
    auto* dialog = popup.root->AddComponent<UITwoChoiceDialog>();
    dialog->mainText = PopupFrame::Message(*popup.box, kDialogSize);
    const PopupFrame::Answers answers = PopupFrame::TwoButtons(
        *popup.box, kDialogSize, {"Confirm", "", "button_go"}, {"Decline", "", "button"});
    dialog->confirmButtonText = PopupFrame::LabelOf(*answers.left);
    dialog->declineButtonText = PopupFrame::LabelOf(*answers.right);
    ObjectPtr<UITwoChoiceDialog> self(dialog);
    answers.left->onClick.AddListener([self] {
        if (UITwoChoiceDialog* d = self.Get()) d->Confirm();
    });
    answers.right->onClick.AddListener([self] {
        if (UITwoChoiceDialog* d = self.Get()) d->Decline();
    });
    return dialog;
}

}  // namespace

CloudPanelPrefab::Parts CloudPanelPrefab::Build(Transform& canvas) {
    Parts parts;
    const PopupFrame::Parts frame =
        PopupFrame::Build(canvas, "CloudPanel", kPanelSize, "CLOUD SAVES");
    GameObject* root = frame.root;
    Transform& box = *frame.box;
    // Hidden before the panel is added, so it reads the slots only when opened.
    root->SetActive(false);
    UICloudPanel* panel = root->AddComponent<UICloudPanel>();
    parts.panel = panel;
    panel->statusText = PanelKit::Caption(box, "Status", {kPanelSize.x * 0.5f, 478.0f},
                                          {kPanelSize.x - 80.0f, 24.0f}, "");
    PanelKit::Caption(box, "LocalCaption", {kLocalX, 440.0f}, {kSlotSize.x, 22.0f},
                      "ON THIS COMPUTER");
    PanelKit::Caption(box, "CloudCaption", {kCloudX, 440.0f}, {kSlotSize.x, 22.0f}, "IN THE CLOUD");
    // Filled in index order, so localSlots[i] and cloudSlots[i] hold the widget whose cloudSlotNum
    // is i.
    for (int i = 0; i < kSlotsPerSide; ++i)
        panel->localSlots.emplace_back(BuildSlot(box, *panel, true, i));
    for (int i = 0; i < kSlotsPerSide; ++i)
        panel->cloudSlots.emplace_back(BuildSlot(box, *panel, false, i));
    PanelKit::Label(box, "Hint", {kPanelSize.x * 0.5f, 100.0f}, {kPanelSize.x - 80.0f, 26.0f},
                    "Pick a save, then the slot to copy it to.", PanelKit::kCaptionSize)
        ->color = PanelKit::kDimColour;
    Button* close =
        PanelKit::PushButton(box, "Close", {kPanelSize.x * 0.5f, 48.0f}, {200.0f, 54.0f}, "CLOSE");
    ObjectPtr<UICloudPanel> owner(panel);
    close->onClick.AddListener([owner] {
        if (UICloudPanel* p = owner.Get()) p->Close();
    });
    // The panel's own popups over it; the error popup and the dialog over
    // everything (the error popup also speaks for the closed panel).
    panel->confirmPopup = BuildConfirm(root->transform(), *panel);
    panel->processingPopup = BuildProcessing(root->transform());
    // Parented to the canvas and not to root, so hiding the panel does not hide it. It is built
    // after the panel, as is the dialog, to be drawn over it.
    parts.error = BuildError(canvas);
    panel->errorPopup = parts.error;
    parts.dialog = BuildDialog(canvas);
    return parts;
}

// Call it with the Parts of a finished Build, since parts.panel is dereferenced. The opener is
// added to the button's own object, so the two share one lifetime.
UICloudButton* CloudPanelPrefab::MakeOpenButton(Button& button, const Parts& parts) {
    auto* opener = button.gameObject()->AddComponent<UICloudButton>();
    opener->cloudPanel = parts.panel->gameObject();
    opener->errorPopup = parts.error;
    ObjectPtr<UICloudButton> self(opener);
    button.onClick.AddListener([self] {
        if (UICloudButton* b = self.Get()) b->OnClick();
    });
    return opener;
}
