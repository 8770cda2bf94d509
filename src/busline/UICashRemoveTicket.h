#pragma once
#include "busline/UICash.h"
#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// On each laid-out ticket of the cash desk: tapping it (its Button) takes
/// the ticket back. Made by `UICash` when a ticket is laid out.
class UICashRemoveTicket : public Component {
public:
    ObjectPtr<UICash> uiCash;
    /// The ticket's kind, one of the desk's kinds.
    const UICash::Ticket* ticket = nullptr;

    /// Asks the desk to take this ticket back (`UICash::RemoveTicket`).
    void Remove();

    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding<UICashRemoveTicket> binding_;
};
