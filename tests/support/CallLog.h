/*
 * Makes the order of component hooks testable. Recorders given the same log append to one list, so
 * its entries show how the hooks of several objects interleave.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

/// A shared list of "who:what" entries that test components append to.
struct CallLog {
    std::vector<std::string> entries;
    void Add(const std::string& who, const std::string& what) {
        entries.push_back(who + ":" + what);
    }
    void Clear() { entries.clear(); }
};

/// Records every lifecycle hook it receives into a CallLog.
class RecordingComponent : public Component {
public:
    // The log is held by reference and OnDestroy still writes to it, so it must outlive the
    // component.
    RecordingComponent(CallLog& log, std::string who) : log_(log), who_(std::move(who)) {}

    void Awake() override { log_.Add(who_, "Awake"); }
    void OnEnable() override { log_.Add(who_, "OnEnable"); }
    void Start() override { log_.Add(who_, "Start"); }
    void FixedUpdate() override {
        if (logSteps) log_.Add(who_, "FixedUpdate");
    }
    void Update() override {
        if (logSteps) log_.Add(who_, "Update");
        // Runs after the entry is added, so whatever the callback logs follows this Update; an
        // empty callback is skipped.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (logSteps) log_.Add(who_, "LateUpdate");
    }
    void OnDisable() override { log_.Add(who_, "OnDisable"); }
    void OnDestroy() override { log_.Add(who_, "OnDestroy"); }

    bool logSteps = false;
    std::function<void()> onUpdate;

private:
    CallLog& log_;
    std::string who_;
};
