/*
 * Forwards the end of a print animation to the desk.
 */
#include "busline/UITicketArea.h"

#include "busline/UICash.h"

void UITicketArea::TicketPrintedEvent() {
    if (UICash* desk = cash.Get()) desk->TicketPrinted();
}
