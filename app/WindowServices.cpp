/*
 * Puts one shared desktop object into five of the machine's service slots and one shared game
 * object into three more, so slots filled by the same object share its state.
 */
#include "WindowServices.h"

#include <memory>

#include "platform/services/DesktopMachine.h"
#include "platform/services/MachineServices.h"
#include "services/OrvServices.h"

void UseWindowServices() {
    const auto desktop = std::make_shared<DesktopMachine>();
    MachineServices::SetDevice(desktop);
    MachineServices::SetBrowser(desktop);
    MachineServices::SetScreen(desktop);
    MachineServices::SetCapture(desktop);
    MachineServices::SetQuality(desktop);
    const auto game = std::make_shared<OrvServices>();
    MachineServices::SetTracking(game);
    MachineServices::SetRating(game);
    MachineServices::SetSocial(game);
}
