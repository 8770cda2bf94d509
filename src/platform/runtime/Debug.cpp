/*
 * Sends log messages to two independent outputs: stderr, filtered by a level and a switch, and the
 * logMessageReceived event. The public log functions all pass through Write, which reads the
 * shared console settings. Failed assertions bypass both and go straight to stderr.
 */
#include "platform/runtime/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/Assert.h"

Event<const std::string&, const std::string&, LogType> Debug::logMessageReceived;

namespace {

struct ConsoleState {
    int lowest = static_cast<int>(LogType::Log);
    bool enabled = true;
    ConsoleState() {
        const char* level = std::getenv("CITYBUS_LOG_LEVEL");
        // With no variable set, or a value not listed here, everything is printed.
        if (!level) return;
        if (std::strcmp(level, "warning") == 0) lowest = static_cast<int>(LogType::Warning);
        if (std::strcmp(level, "error") == 0) lowest = static_cast<int>(LogType::Error);
        if (std::strcmp(level, "none") == 0) enabled = false;
    }
};

ConsoleState& Console() {
    // Built on first use, so the environment is read once; the setters also come through here and
    // therefore override it.
    static ConsoleState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

void Write(LogType type, std::string_view message, std::string_view stackTrace) {
    ConsoleState& console = Console();
    // The filter compares enum values as integers, so it depends on the order of LogType.
    if (console.enabled && static_cast<int>(type) >= console.lowest) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()),
                     message.data());
    }
    // Handlers are called even for messages the console hides. Checking first avoids building
    // strings nobody receives.
    if (Debug::logMessageReceived.HasHandlers()) {
        Debug::logMessageReceived.Invoke(std::string(message), std::string(stackTrace), type);
    }
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message, {});
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message, {});
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message, {});
}
void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}
void Debug::SetConsoleLevel(LogType lowest) {
    Console().lowest = static_cast<int>(lowest);
}
void Debug::SetConsoleEnabled(bool enabled) {
    Console().enabled = enabled;
}

namespace citybus::detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
    std::abort();
}
}  // namespace citybus::detail
