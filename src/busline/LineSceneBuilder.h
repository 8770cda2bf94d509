#pragma once
#include <string>

#include "roads/CityFile.h"

class BakedBusStops;
class CityLines;
class LinesManager;
class OrvRoadManager;
class Scene;

/// Builds a city's stops and lines as scene objects:
///
///     Lines                    LinesManager (the scene object "Lines")
///       Stops/<name>           BusStop at the stop, turned to the traffic
///         Bay                  BusStopMark or TerminalStopMark (hidden)
///           Top, Middle, Bottom  the marking's pieces
///           Trigger            box trigger tagged "Objective", layer "Trigger"
///         SpawnPoints/Spawn<i> waiting positions
///         MapMark              the map icon, layer "Map" (hidden)
///       BusLines/<name>        BusLine with its stops and legs
///
/// A line's legs run terminal → first stop → … → last stop → terminal, each
/// with the baked distance, points and curves of the stop-to-stop leg.
/// Awake and OnEnable are held back until the whole tree exists.
class LineSceneBuilder {
public:
    /// The tree for `lines` in `scene`, with the legs of `legs` (baked for
    /// the same stops) over the network of `roads`. Returns the manager.
    static LinesManager& CreateLines(Scene& scene, const CityLines& lines,
                                     const BakedBusStops& legs, const OrvRoadManager& roads);
    /// Reads the "busStops" section of the baked file and checks it against
    /// `lines` (the same stops, in order) and the network of `roads` (every
    /// leg follows its routes). On failure `error` names the file and the
    /// problem, and `out` is left unchanged.
    static bool ReadBakedLegs(const std::string& bakedPath, const CityLines& lines,
                              const OrvRoadManager& roads, BakedBusStops& out, std::string& error);
    /// Reads the city's stops and lines and the baked legs, and builds the
    /// tree; null with `error` set when anything is missing, malformed or
    /// out of date.
    static LinesManager* CreateLinesForPlay(Scene& scene, const CityFile::City& city,
                                            const std::string& bakedPath,
                                            const OrvRoadManager& roads, std::string& error);
};
