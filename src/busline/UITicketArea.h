#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class UICash;

/// The printer area of the cash desk, parent of the printed-ticket
/// animations; the end of each print animation reaches the desk here.
class UITicketArea : public Component {
public:
    ObjectPtr<UICash> cash;

    /// One printed ticket is out: `UICash::TicketPrinted`.
    void TicketPrintedEvent();
};
