#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// The JSON value type of baked files: numbers are read as float with
/// correct rounding, so every float the bake wrote comes back exactly.
using BakedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;
