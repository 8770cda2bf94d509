/*
 * Keeps one process-wide table with a slot per service. The setters fill a slot, the getters hand
 * out a reference to what it holds, and the bulk operations walk the slots through one visitor. A
 * slot has to be filled before its getter is called, and nothing here locks the table, so setting
 * services while another thread asks for them needs outside ordering.
 */
#include "platform/services/MachineServices.h"

#include "platform/runtime/Assert.h"
#include "platform/services/HeadlessMachine.h"

namespace {

/// One service: the interface it is asked through and the one set.
template <class Service>
struct Slot {
    // Reported by `Missing()` for an empty slot.
    const char* name;
    std::shared_ptr<Service> service;

    // The reference does not keep the object alive: once the slot is set again or reset, it
    // dangles unless another owner remains.
    Service& Get() {
        CITYBUS_ASSERT(service != nullptr,
                       "a machine service is not set: app/ sets every one at start-up, "
                       "tests call MachineServices::UseHeadless()");
        return *service;
    }
};

// Shared pointers because one machine object may answer for several services.
struct Services {
    Slot<DeviceFacts> device{"device facts", nullptr};
    Slot<LinkOpener> links{"link opener", nullptr};
    Slot<ScreenAwake> awake{"screen awake", nullptr};
    Slot<Analytics> analytics{"analytics", nullptr};
    Slot<Screenshots> screenshots{"screenshots", nullptr};
    Slot<GraphicsQuality> quality{"quality level", nullptr};
    Slot<RatingPrompt> rating{"rating prompt", nullptr};
    Slot<SocialServices> social{"social services", nullptr};

    template <class Visit>
    void ForEach(Visit visit) {
        // The slots have different types, so they are listed by hand and the visitor must be
        // generic. A new slot has to be added here too, or the headless fill, the missing list and
        // the reset all pass it by. `Missing()` reports names in this order.
        visit(device);
        visit(links);
        visit(awake);
        visit(analytics);
        visit(screenshots);
        visit(quality);
        visit(rating);
        visit(social);
    }
};

Services& All() {
    // Built on the first call, so the table is ready even for a service set during another file's
    // static initialisation.
    static Services services;
    return services;
}

}  // namespace

DeviceFacts& MachineServices::Device() {
    return All().device.Get();
}
LinkOpener& MachineServices::Browser() {
    return All().links.Get();
}
ScreenAwake& MachineServices::Screen() {
    return All().awake.Get();
}
Analytics& MachineServices::Tracking() {
    return All().analytics.Get();
}
Screenshots& MachineServices::Capture() {
    return All().screenshots.Get();
}
GraphicsQuality& MachineServices::Quality() {
    return All().quality.Get();
}
RatingPrompt& MachineServices::Rating() {
    return All().rating.Get();
}
SocialServices& MachineServices::Social() {
    return All().social.Get();
}

void MachineServices::SetDevice(std::shared_ptr<DeviceFacts> service) {
    All().device.service = std::move(service);
}
void MachineServices::SetBrowser(std::shared_ptr<LinkOpener> service) {
    All().links.service = std::move(service);
}
void MachineServices::SetScreen(std::shared_ptr<ScreenAwake> service) {
    All().awake.service = std::move(service);
}
void MachineServices::SetTracking(std::shared_ptr<Analytics> service) {
    All().analytics.service = std::move(service);
}
void MachineServices::SetCapture(std::shared_ptr<Screenshots> service) {
    All().screenshots.service = std::move(service);
}
void MachineServices::SetQuality(std::shared_ptr<GraphicsQuality> service) {
    All().quality.service = std::move(service);
}
void MachineServices::SetRating(std::shared_ptr<RatingPrompt> service) {
    All().rating.service = std::move(service);
}
void MachineServices::SetSocial(std::shared_ptr<SocialServices> service) {
    All().social.service = std::move(service);
}

void MachineServices::UseHeadless() {
    const auto machine = std::make_shared<HeadlessMachine>();
    All().ForEach([&](auto& slot) {
        // Filled slots are left alone, so a test can set its own service first and let the rest go
        // headless. The slots filled here share ownership of the one machine, each through its own
        // interface.
        if (!slot.service) slot.service = machine;
    });
}

std::vector<std::string> MachineServices::Missing() {
    std::vector<std::string> missing;
    All().ForEach([&](auto& slot) {
        if (!slot.service) missing.push_back(slot.name);
    });
    return missing;
}

void MachineServices::Reset() {
    // An object is destroyed when the last slot or outside owner lets go of it.
    All().ForEach([](auto& slot) { slot.service.reset(); });
}
