#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Image;

/// One star of the level's star row and its animation: at its first frame
/// the star is lit at full size; played, it shrinks, turns to an empty star
/// and comes back to size over `kSeconds` (a star lost to the clock).
class StarAnimation : public Component {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr const char* kLitSprite = "icon_star";
    static constexpr const char* kLostSprite = "icon_star_empty";

    /// The star's picture (this object's image when unset).
    ObjectPtr<Image> image;

    /// Back to the first frame, stopped.
    void Rewind();
    void Play();
    /// Whether it is lit (not yet lost).
    bool IsLit() const;

private:
    Image* Picture();
};
