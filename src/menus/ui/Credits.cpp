/*
 * Passes the component's link fields to the desktop's browser service when called, so a link
 * replaced beforehand is the one opened.
 */
#include "menus/ui/Credits.h"

#include "platform/services/LinkOpener.h"
#include "platform/services/MachineServices.h"

void Credits::OpenDevPage() {
    MachineServices::Browser().Open(devPage);
}

void Credits::OpenHomePage() {
    MachineServices::Browser().Open(homepage);
}

void Credits::OpenRate() {
    MachineServices::Browser().Open(rateUrlAndroid);
}

void Credits::OpenSupportEmail() {
    MachineServices::Browser().Open("mailto:" + supportEmail);
}
