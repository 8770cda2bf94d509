/*
 * Builds a square grid city in two passes: first the junctions with their neighbours, then records
 * for those streets that differ from a plain two-way, one-lane street. The passes are tied
 * together only by the names from NodeName.
 */
#include "roads/GridCityGenerator.h"

#include <algorithm>

std::string GridCityGenerator::NodeName(int x, int z) {
    return "N_" + std::to_string(x) + "_" + std::to_string(z);
}

CityFile::City GridCityGenerator::Generate(const Options& options) {
    // A size of zero or less gives a single junction without neighbours.
    const int size = std::max(1, options.size);
    CityFile::City city;
    city.name = options.name;
    city.roadManager.lightsActive = options.lights;
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            CityFile::Node node;
            node.name = NodeName(x, z);
            node.position = glm::vec3(static_cast<float>(x) * options.spacing, 0.0f,
                                      static_cast<float>(z) * options.spacing);
            if (x > 0) node.connectedNodes.push_back(NodeName(x - 1, z));
            if (x + 1 < size) node.connectedNodes.push_back(NodeName(x + 1, z));
            if (z > 0) node.connectedNodes.push_back(NodeName(x, z - 1));
            if (z + 1 < size) node.connectedNodes.push_back(NodeName(x, z + 1));
            // Only inner junctions have four neighbours: a 3 × 3 grid signals just N_1_1, a 2 × 2
            // grid none.
            node.streetLights = options.lights && node.connectedNodes.size() == 4;
            city.nodes.push_back(std::move(node));
        }
    }
    const bool authorAll = options.lanes > 1;
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x + 1 < size; ++x) {
            // Counting starts at row 0: with 2 and five rows, rows 0, 2 and 4 are one-way.
            const bool oneWay = options.oneWayEvery > 0 && z % options.oneWayEvery == 0;
            if (!authorAll && !oneWay) continue;
            CityFile::Street street;
            street.nodes[0] = NodeName(x, z);
            street.nodes[1] = NodeName(x + 1, z);
            // A one-way street has one lane whatever `lanes` says.
            street.linesNumber = oneWay ? 1 : std::max(1, options.lanes);
            street.isOneWay = oneWay;
            // connectedNodes[0] → [1] is west to east.
            street.isOneWayRevers = oneWay;
            street.oneWayOffsetStart = 0.0f;
            street.oneWayOffsetEnd = 0.0f;
            city.streets.push_back(street);
        }
    }
    // Streets along z are never one-way, so they need records only for extra lanes.
    if (authorAll) {
        for (int z = 0; z + 1 < size; ++z) {
            for (int x = 0; x < size; ++x) {
                CityFile::Street street;
                street.nodes[0] = NodeName(x, z);
                street.nodes[1] = NodeName(x, z + 1);
                street.linesNumber = std::max(1, options.lanes);
                city.streets.push_back(street);
            }
        }
    }
    return city;
}
