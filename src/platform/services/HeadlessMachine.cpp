/*
 * Turns events, scenes and screenshots into text entries in the machine's own record, and keeps
 * one file-wide pointer to the machine built last so that `Last()` can reach that record.
 */
#include "platform/services/HeadlessMachine.h"

namespace {
HeadlessMachine* gLatest = nullptr;
}  // namespace

HeadlessMachine::HeadlessMachine() {
    gLatest = this;
}

HeadlessMachine::~HeadlessMachine() {
    // Build A, then B, then destroy A: the pointer must stay on B, so only the machine it names
    // clears it.
    if (gLatest == this) gLatest = nullptr;
}

HeadlessMachine::Requests* HeadlessMachine::Last() {
    return gLatest ? &gLatest->requests_ : nullptr;
}

void HeadlessMachine::LogEvent(const std::string& category, const std::string& action,
                               const std::string& label, int value) {
    requests_.analytics.push_back(category + "/" + action + "/" + label + "/" +
                                  std::to_string(value));
}

void HeadlessMachine::LogScene(const std::string& sceneName) {
    requests_.analytics.push_back("scene/" + sceneName);
}

void HeadlessMachine::Capture(const std::string& name, int superSize) {
    requests_.screenshots.push_back(name + "@" + std::to_string(superSize));
}
