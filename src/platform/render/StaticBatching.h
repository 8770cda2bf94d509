#pragma once

class GameObject;

/// Merges static scenery into few draw calls: every enabled mesh renderer
/// under a root (on active objects) is grouped by material, layer, shadow
/// flags and a square cell of the ground grid; each group becomes one
/// combined mesh on a new child of the root named "Combined <material>".
/// The merged renderers stay on their objects (for lookups) but are marked
/// `combinedIntoBatch` and no longer drawn. Cells keep culling useful: a
/// camera still skips the parts of the city it does not see.
///
/// Call it once after building the city; moving a merged object later does
/// not move what is drawn.
class StaticBatching {
public:
    struct Options {
        /// Edge of a grid cell in metres.
        float cellSizeMetres = 150.0f;
    };
    /// Returns the number of combined renderers made.
    static int Combine(GameObject& root);
    static int Combine(GameObject& root, const Options& options);
};
