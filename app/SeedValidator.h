#pragma once
#include <string>

#include <CLI/CLI.hpp>

/// The check of a `--seed` value: a whole number from 0 to 2^64 − 1 in
/// decimal. The command-line parser would read "-1" (or "-5") as a huge
/// seed, wrapped round; that is refused as the mistake it is.
inline CLI::Validator SeedValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const bool digits =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string()
                          : "a seed is a whole number from 0 to 18446744073709551615, not " + text;
        },
        "SEED");
}
