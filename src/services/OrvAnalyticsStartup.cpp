/*
 * Tests on a worker thread whether the analytics file can be written, then reports on the thread
 * that runs Update. Init starts the worker, which leaves its result in `detail` and `status`.
 * Update waits for the status to change, joins the worker, and only then logs the failure or
 * raises OnAnalyticsReady.
 */
#include "services/OrvAnalyticsStartup.h"

#include <fstream>

#include "platform/runtime/Debug.h"
#include "platform/storage/PersistentDataFolder.h"
#include "services/OrvAnalytics.h"

OrvAnalyticsStartup* OrvAnalyticsStartup::Instance() {
    return _instance.Get();
}

OrvAnalyticsStartup::Status OrvAnalyticsStartup::Check(std::string& detail) {
    const std::string path = PersistentDataFolder::ResolvedPath() + OrvAnalytics::kFileName;
    // Append mode creates a missing file and leaves existing lines untouched, so the test costs no
    // data.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (file) return Status::Available;
    detail = "cannot write " + path;
    return Status::Unavailable;
}

void OrvAnalyticsStartup::Init() {
    // Ignored during a check and after a success. After a failure both flags are false, so Init
    // can be called again.
    if (checking || mIsInitialized) return;
    checking = true;
    status = Status::Running;
    worker = std::thread([this] {
        std::string found;
        Status result = Check(found);
        if (result != Status::Available) {
            std::string error;
            // The folder may simply not exist yet, so it is ensured once and the check repeated;
            // only the second result counts.
            PersistentDataFolder::Ensure(&error);
            found.clear();
            result = Check(found);
        }
        detail = found;
        status = result;
    });
}

void OrvAnalyticsStartup::WaitForCheck() {
    if (worker.joinable()) worker.join();
}

void OrvAnalyticsStartup::Update() {
    if (!checking || status == Status::Running) return;
    // Joining comes before `detail` is read, and leaves `worker` free for another Init: assigning
    // to a joinable std::thread ends the program.
    WaitForCheck();
    checking = false;
    if (status != Status::Available) {
        Debug::LogError("Analytics could not start: " + detail);
        return;
    }
    mIsInitialized = true;
    OnAnalyticsReady.Invoke();
}

void OrvAnalyticsStartup::OnDestroy() {
    // The worker uses `this`, and destroying a joinable std::thread terminates the program, so a
    // running check is waited for.
    WaitForCheck();
}
