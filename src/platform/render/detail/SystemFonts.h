#pragma once
#include <string>

/// The UI's fonts as the system has them, found through fontconfig: the file
/// of a family (or of the family fontconfig puts in its place) in the
/// regular or bold weight, so a system with its fonts elsewhere than
/// Debian's still gets them.
class SystemFonts {
public:
    /// A TrueType or OpenType file ImGui can load, or "" when fontconfig
    /// finds none (the UI then uses ImGui's built-in font).
    static std::string Find(const char* family, bool bold);
};
