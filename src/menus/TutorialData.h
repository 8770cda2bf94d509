#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

/// One hint of the tutorial, read from content/tutorial/<id>.json: its text,
/// where its popup stands (an anchor as fractions of the screen and an
/// offset and size in reference pixels), whether it pauses the game (at
/// once or after `pauseDelayTime` seconds) or waits for the bus to stop, the
/// hint after it, and the screen rectangles it points at.
struct TutorialData {
    enum class LineType { Continous = 0, Dotted = 1 };

    struct RectData {
        float bottomLeftAnchorX = 0.0f, bottomLeftAnchorY = 0.0f;
        glm::vec2 bottomLeftOffset{0.0f};
        float topRightAnchorX = 0.0f, topRightAnchorY = 0.0f;
        glm::vec2 topRightOffset{0.0f};
        glm::vec4 color{1.0f};
        LineType lineType = LineType::Continous;

        glm::vec2 BottomLeftAnchor(const glm::vec2& screen) const {
            return {bottomLeftAnchorX * screen.x, bottomLeftAnchorY * screen.y};
        }
        glm::vec2 TopRightAnchor(const glm::vec2& screen) const {
            return {topRightAnchorX * screen.x, topRightAnchorY * screen.y};
        }
    };

    std::string id;
    std::string nextTutorialId;
    std::string tutorialText;
    float anchorPositionX = 0.5f, anchorPositionY = 0.5f;
    glm::vec2 popupPosition{0.0f};
    glm::vec2 popupSize{400.0f, 150.0f};
    bool pauseGame = false;
    float pauseDelayTime = 0.0f;
    bool waitForStop = false;
    float maxWaitDist = 2.0f;
    std::vector<RectData> rects;

    glm::vec2 AnchorPosition(const glm::vec2& screen) const {
        return {anchorPositionX * screen.x, anchorPositionY * screen.y};
    }

    /// A hint from its JSON; nothing (with `error` saying why) when a field
    /// is missing or of the wrong kind.
    static std::optional<TutorialData> FromJson(const nlohmann::json& asset, std::string& error);
    /// Every hint of a content folder ("tutorial"), in file-name order; a
    /// file that cannot be read is logged and left out.
    static std::vector<TutorialData> LoadFolder(const std::string& contentFolder);
};
