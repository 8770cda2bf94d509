#pragma once
#include <string_view>

/// Checks of relative names built from outside input (a data file's name, a
/// content path from a content file), shared by the data folder and the
/// content lookups, which must never let such a name leave their folder.
class PathNames {
public:
    /// Whether one of the '/'-separated parts of `path` is "..".
    static bool HasParentPart(std::string_view path);
};
