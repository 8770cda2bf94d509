#pragma once
#include <string>

/// The project's named layers, the layer pairs that never touch, and the
/// tags scene objects use, read from content/project.json at start-up.
class ProjectSettings {
public:
    /// Applies the file to the running Engine's layers. Returns false (and
    /// logs which entry is wrong) for a missing or malformed file; the layers
    /// then keep their built-in names.
    static bool Apply(const std::string& contentPath = "project.json");
};
