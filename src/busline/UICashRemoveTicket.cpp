/*
 * Passes a tap on a laid-out ticket to its desk, with the button bound only while the component is
 * enabled.
 */
#include "busline/UICashRemoveTicket.h"

#include "platform/ui/Button.h"

void UICashRemoveTicket::Remove() {
    UICash* cash = uiCash.Get();
    if (cash && ticket) cash->RemoveTicket(*ticket, *gameObject());
}

void UICashRemoveTicket::OnEnable() {
    binding_.Bind(GetComponent<Button>(), this, &UICashRemoveTicket::Remove);
}

void UICashRemoveTicket::OnDisable() {
    binding_.Unbind();
}
