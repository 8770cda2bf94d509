#pragma once
#include <string>

class ContentCheck;

/// The content check's part for the tutorial hints (content/tutorial/, one
/// `TutorialData` asset per hint) and the achievements (content/achievements/,
/// one `ZedudarAchievement` asset each).
///
/// A hint file holds the hint's fields: "id" (the file's name), "nextTutorialId"
/// ("" ends the chain), "tutorialText", "anchorPositionX", "anchorPositionY"
/// (fractions of the screen), "popupPosition", "popupSize" ([x, y] reference
/// pixels of the 1280 x 720 canvas), "pauseGame", "pauseDelayTime",
/// "waitForStop", "maxWaitDist" and "rects": objects with
/// "bottomLeftAnchorX/Y", "bottomLeftOffset", "topRightAnchorX/Y",
/// "topRightOffset", "color" ([r, g, b, a]) and "lineType" ("Continous" or
/// "Dotted"). The game's code starts the hints "FirstStop", "Change" and
/// "Test1", so those must exist; chains must end.
///
/// An achievement file holds "id", "googleId", "name", "description",
/// "type" ("SCORE", "DISTANCE", "STARS", "OBSTACLE" or "OTHER"), "value"
/// (the threshold) and "points" (above 0, or it can never unlock); no two
/// achievements may share a type and threshold, since that pair is their
/// stored key.
class ProgressionContentCheck {
public:
    /// Hint ids the game's code starts.
    static constexpr const char* kRequiredHints[] = {"FirstStop", "Change", "Test1"};
    /// The canvas the hints' pixel offsets refer to.
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    explicit ProgressionContentCheck(ContentCheck& report) : report_(report) {}

    void Run();

private:
    void CheckTutorial();
    void CheckAchievements();

    ContentCheck& report_;
};
