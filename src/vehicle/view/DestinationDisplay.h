#pragma once
#include <memory>
#include <string>

class Texture2D;

/// The picture on a bus's destination display: an amber dot-matrix sign
/// with the line's number in double-height dots on the left and the
/// terminus in capitals beside it (shortened to what fits); blank (unlit
/// dots only) in free drive. Painted in code, about a millisecond.
class DestinationDisplay {
public:
    /// Dots across and down the sign.
    static constexpr int kColumns = 160;
    static constexpr int kRows = 16;
    static constexpr float kPitchPixels = 6.0f;

    static std::shared_ptr<Texture2D> Paint(const std::string& line, const std::string& terminus);
};
