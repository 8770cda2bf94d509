#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// A JSON value whose numbers are read as float with correct rounding, so
/// every float a program wrote in its shortest exact form comes back
/// exactly (the baked city files).
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;
