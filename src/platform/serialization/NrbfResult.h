#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Assert.h"

/// The outcome of a serialization step: a value, or the one-line reason it
/// could not be produced ("offset 212: string length 4000 exceeds the 12 bytes
/// left"). The readers and writers of the save format return it instead of
/// throwing; the caller logs `Error()` with its own context (the file name).
template <typename T>
class NrbfResult {
public:
    NrbfResult(T value) : value_(std::move(value)) {}
    static NrbfResult Failure(std::string error) { return NrbfResult(std::move(error), 0); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    /// The value; only when Ok().
    T& Value() {
        CITYBUS_ASSERT(Ok(), "NrbfResult::Value() of a failure; check Ok() first");
        return *value_;
    }
    const T& Value() const {
        CITYBUS_ASSERT(Ok(), "NrbfResult::Value() of a failure; check Ok() first");
        return *value_;
    }
    /// Why it failed; empty when Ok().
    const std::string& Error() const { return error_; }

private:
    NrbfResult(std::string error, int) : error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};
