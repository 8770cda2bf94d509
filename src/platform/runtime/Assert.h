#pragma once
// CITYBUS_ASSERT(condition, message): a programmer error. On in every build
// unless CITYBUS_NO_ASSERTS is defined; prints the message and aborts.

namespace citybus::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}

#ifdef CITYBUS_NO_ASSERTS
#define CITYBUS_ASSERT(condition, message) ((void)0)
#else
#define CITYBUS_ASSERT(condition, message) \
    ((condition) ? (void)0                 \
                 : ::citybus::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
