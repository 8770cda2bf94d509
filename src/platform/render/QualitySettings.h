#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

/// What one quality level draws.
struct QualityLevel {
    std::string name;
    /// The 3D view is drawn at this fraction of the window's resolution
    /// (the UI always at full resolution).
    float resolutionScale = 1.0f;
    /// Sun shadow map edge in texels; 0 = no shadows.
    int shadowMapSize = 0;
    /// Metres around the camera that receive shadows.
    float shadowDistance = 80.0f;
    /// Multisampling of the 3D view (expensive changes only).
    int antiAliasing = 0;
    /// Share of particles drawn (rain density), 0…1.
    float particleDensity = 1.0f;
    /// Lamp glows and flares drawn.
    bool flares = true;
    /// How many spot and point lights light the scene besides the sun.
    int pixelLights = 8;
    /// A mesh whose bounds would span fewer pixels than this across the
    /// screen is not drawn (a pedestrian half a kilometre away, a signal
    /// lamp down the street): too small to see, yet a draw call each.
    float smallestDrawnPixels = 0.0f;
    /// Share of each perspective camera's far plane and layer cull
    /// distances drawn; the fog thickens by the same share, so the city
    /// fades out before it ends.
    float drawDistance = 1.0f;
    /// The most samples a mipmapped texture takes along a slanting view
    /// (a road seen far ahead stays sharp); 1 = plain trilinear. The
    /// software renderer pays for every sample on every pixel of the ground.
    float anisotropy = 1.0f;
};

/// The engine's quality levels: 0 "Very Low", 1 "Low", 2 "Medium",
/// 3 "High". The game's options map LOW, MEDIUM, HIGH to levels 1, 2, 3.
/// Process-wide; the renderer reads the current level every frame.
class QualitySettings {
public:
    static int GetQualityLevel();
    /// Switches level (clamped to the known ones). Without
    /// `applyExpensiveChanges` the anti-aliasing stays as it was.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const QualityLevel& Current();
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    /// Raised with the new level after every SetQualityLevel.
    static Event<int> qualityChanged;
    /// Back to level 2, "Medium".
    static void Reset();
};
