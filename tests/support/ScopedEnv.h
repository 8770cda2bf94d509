#pragma once
#include <cstdlib>
#include <optional>
#include <string>

/// Sets (or unsets, with nothing) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        if (!value) unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        if (!old_) unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
