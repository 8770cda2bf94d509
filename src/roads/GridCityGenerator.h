#pragma once
#include <string>

#include "roads/CityFile.h"

/// Makes square grid cities for tests and benchmarks (`citybus gen-grid`):
/// size × size junctions `spacing` metres apart on the ground, each linked
/// to its neighbours west, east, south and north (in that order). Node
/// N_x_z sits at (x·spacing, 0, z·spacing).
class GridCityGenerator {
public:
    struct Options {
        /// Junctions per side (at least 1).
        int size = 5;
        /// Metres between neighbouring junctions.
        float spacing = 100.0f;
        /// Lanes per direction; with more than one every street is authored.
        int lanes = 1;
        /// Crossroads of four streets are signalled and the cycle runs.
        bool lights = false;
        /// Every n-th row street (along x) is one-way, eastwards; 0 for none.
        int oneWayEvery = 0;
        std::string name = "grid";
    };

    static CityFile::City Generate(const Options& options);
    /// The name of the node at grid cell (x, z).
    static std::string NodeName(int x, int z);
};
