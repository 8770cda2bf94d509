/*
 * Turns states and errors into fixed texts that callers need not free. Neither switch has a
 * default case, so a compiler can warn when a new enumerator lacks a text; values outside the enum
 * fall through to "offline".
 */
#include "platform/net/NetService.h"

const char* NetService::Describe(State state) {
    switch (state) {
        case State::Offline:
            return "offline";
        case State::Connecting:
            return "connecting";
        case State::Online:
            return "online";
        case State::Unreachable:
            return "server unreachable";
    }
    return "offline";
}

const char* NetService::Describe(Error error) {
    switch (error) {
        case Error::None:
            return "no error";
        case Error::Offline:
            return "offline";
        case Error::Unreachable:
            return "server unreachable";
        case Error::Timeout:
            return "timed out";
        case Error::TooLarge:
            return "answer too large";
        case Error::Cancelled:
            return "cancelled";
    }
    return "offline";
}
