/*
 * Keeps only the callbacks; Poll() swaps them out first, so requests sent from a callback wait for
 * the next call.
 */
#include "platform/net/OfflineNetService.h"

void OfflineNetService::Send(Request request, Callback done) {
    (void)request;
    waiting.push_back(std::move(done));
}

void OfflineNetService::Poll() {
    std::deque<Callback> due;
    due.swap(waiting);
    Response offline;
    offline.error = Error::Offline;
    offline.message = "offline: no server is set";
    for (Callback& done : due)
        if (done) done(offline);
}
