#pragma once

/// Shapes of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InCirc,
    OutCirc,
    InOutCirc,
    /// Pulls back a little before leaving, and (OutBack) overshoots a little
    /// before settling: values go outside 0…1.
    InBack,
    OutBack,
    InOutBack,
};

/// The easing curves of the usual tweening libraries (Penner's equations).
class Easing {
public:
    /// How far back the Back curves swing (the customary 1.70158, a 10 %
    /// overshoot).
    static constexpr float kBackOvershoot = 1.70158f;

    /// The eased progress for linear progress `t` (clamped to 0…1). Every
    /// curve gives 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t);
};
