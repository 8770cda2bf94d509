#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"

namespace ContentDetail {

/// Collects the errors the game's loaders log while it lives, and keeps
/// them off the console, so the content check can report them as problems.
class LoggedErrors {
public:
    LoggedErrors() {
        token_ = Debug::logMessageReceived.AddListener(
            [this](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Error || type == LogType::Exception)
                    messages.push_back(message);
            });
        Debug::SetConsoleEnabled(false);
    }
    ~LoggedErrors() {
        Debug::SetConsoleEnabled(true);
        Debug::logMessageReceived.RemoveListener(token_);
    }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    /// The errors logged so far, and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(messages);
        return taken;
    }

    std::vector<std::string> messages;

private:
    Event<const std::string&, const std::string&, LogType>::ListenerToken token_ = 0;
};

}  // namespace ContentDetail
