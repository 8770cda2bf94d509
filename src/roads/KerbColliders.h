#pragma once

class OrvRoadManager;
class Transform;

/// Where the pavements of a city's streets are, for the wheels of the
/// player's bus (`KerbDrag`): along both sides of every street, from just
/// behind the drawn kerb to the back of the pavement, a trigger box per
/// straight piece on the layer "Kerb". A wheel inside one is on the
/// pavement and drags as on a kerb it climbs only slowly; the bus's body
/// may overhang the kerb as a bus's does at a stop or swinging out of a bay,
/// and the rounded corners of the junctions are left open for the swing of
/// a long bus turning. Passengers walk where they like; AI cars, the
/// traffic's sight rays and sweeps (which skip triggers) never meet them.
///
/// Built by the city scene's builder from the road layout the city view
/// draws. A city whose lanes are drawn wider than they are (a test town
/// with tight lanes) gets none: its buses and bays do not keep to the
/// drawn kerbs.
class KerbColliders {
public:
    /// The band begins this far behind the drawn kerb line, metres: a wheel
    /// whose middle is nearer the kerb has not climbed it yet (a bus keeping
    /// right of an oncoming car puts its twin rear wheels half over it).
    static constexpr float kSetbackMetres = 0.7f;
    /// The band's height below and above the road, metres.
    static constexpr float kDepthMetres = 0.5f;
    /// The band stops this far short of each end of a street (where the
    /// junction's corner begins), metres.
    static constexpr float kEndGapMetres = 2.0f;
    /// A straight piece may bend this far from its chord, metres.
    static constexpr float kStraightWithinMetres = 0.05f;

    /// Creates the bands under a new object "Kerbs" (under `parent`, or a
    /// root of the active scene). Returns how many boxes.
    static int Build(const OrvRoadManager& roads, Transform* parent = nullptr);
};
