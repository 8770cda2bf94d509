/*
 * Answers distance questions about lanes without measuring every lane. The constructor cuts each
 * route's curve into straight pieces and files each piece's index under the grid cells it may
 * cross; after that the index is only read. Both queries visit the cells around the place asked
 * about and measure the pieces found there exactly, so the grid only narrows the search and never
 * decides the answer.
 */
#include "scenes/detail/LaneIndex.h"

#include <algorithm>
#include <cmath>

namespace ContentDetail {

namespace {

// Drops the height: in the 2D vectors of this file, `y` holds the world's z.
glm::vec2 Xz(const glm::vec3& v) {
    return {v.x, v.z};
}

float DistanceToPiece(glm::vec2 p, const LaneIndex::Piece& piece) {
    const glm::vec2 d = piece.to - piece.from;
    const float length2 = glm::dot(d, d);
    // The clamp keeps the nearest point on the piece. From (0,0) to (10,0) with p at (13,4), the
    // raw 1.3 becomes 1, so the distance is 5, measured to the end (10,0). A piece of no length is
    // measured as a point.
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(p - piece.from, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, piece.from + d * t);
}

float DistanceToRect(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 nearest = glm::clamp(p, min, max);
    return glm::distance(p, nearest);
}

/// How near the segment comes to the rectangle: 0 when it enters it.
float PieceToRect(const LaneIndex::Piece& piece, glm::vec2 min, glm::vec2 max) {
    auto inside = [&](glm::vec2 p) {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    };
    if (inside(piece.from) || inside(piece.to)) return 0.0f;
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    float best = std::min(DistanceToRect(piece.from, min, max), DistanceToRect(piece.to, min, max));
    // With both ends outside, the piece either crosses an edge, found by each segment's ends lying
    // on opposite sides of the other, or its least distance is at one of its ends or at a corner
    // of the rectangle. A piece that just grazes a corner gets 0 from the corner's distance.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % 4];
        const float d1 = cross(b - a, piece.from - a);
        const float d2 = cross(b - a, piece.to - a);
        const float d3 = cross(piece.to - piece.from, a - piece.from);
        const float d4 = cross(piece.to - piece.from, b - piece.from);
        if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
        best = std::min(best, DistanceToPiece(a, piece));
    }
    return best;
}

}  // namespace

LaneIndex::LaneIndex(const OrvRoadManager::BakedNetwork& network) {
    for (std::size_t r = 0; r < network.routes.size(); ++r) {
        const int curveIndex = network.routes[r].bezier;
        if (curveIndex < 0 || curveIndex >= static_cast<int>(network.curves.size())) continue;
        const OrvRoadManager::RouteCurve& curve =
            network.curves[static_cast<std::size_t>(curveIndex)];
        glm::vec2 previous = Xz(curve.startPoint);
        for (int s = 0; s < curve.sampleCount; ++s) {
            const std::size_t sample = static_cast<std::size_t>(curve.firstSample + s);
            if (sample >= network.samples.size()) break;
            const glm::vec2 next = Xz(network.samples[sample]);
            // Repeated samples make no piece, as `NearestWithin` normalizes a piece's direction
            // and cannot do so for zero length. `previous` stays put, so very small steps add up
            // until they are long enough.
            if (glm::distance(previous, next) < 1e-4f) continue;
            pieces_.push_back({previous, next, static_cast<int>(r)});
            File(static_cast<int>(pieces_.size()) - 1);
            previous = next;
        }
    }
}

// Rounds down, not toward zero: -1 m falls in cell -1 and 1 m in cell 0, where a plain cast would
// put both in cell 0.
int LaneIndex::Cell(float v) const {
    return static_cast<int>(std::floor(v / kCellMetres));
}

// x fills the upper 32 bits and z the lower; going through `unsigned` stops a negative z from
// spreading its sign into x's half.
long long LaneIndex::Key(int x, int z) const {
    return (static_cast<long long>(x) << 32) ^ static_cast<long long>(static_cast<unsigned>(z));
}

// Files the piece under its whole bounding box: (10,10) to (20,20) goes into four cells, though a
// diagonal may miss some of them. Queries can therefore meet a piece more than once.
void LaneIndex::File(int piece) {
    const Piece& p = pieces_[static_cast<std::size_t>(piece)];
    const int x1 = Cell(std::min(p.from.x, p.to.x)), x2 = Cell(std::max(p.from.x, p.to.x));
    const int z1 = Cell(std::min(p.from.y, p.to.y)), z2 = Cell(std::max(p.from.y, p.to.y));
    for (int x = x1; x <= x2; ++x) {
        for (int z = z1; z <= z2; ++z)
            cells_[Key(x, z)].push_back(piece);
    }
}

LaneIndex::Nearest LaneIndex::NearestWithin(glm::vec2 point, float radius) const {
    Nearest best;
    for (int x = Cell(point.x - radius); x <= Cell(point.x + radius); ++x) {
        for (int z = Cell(point.y - radius); z <= Cell(point.y + radius); ++z) {
            const auto found = cells_.find(Key(x, z));
            if (found == cells_.end()) continue;
            for (int index : found->second) {
                const Piece& piece = pieces_[static_cast<std::size_t>(index)];
                const float d = DistanceToPiece(point, piece);
                // A piece exactly at `radius` still counts. Of equally near pieces the first met
                // stays, which also makes repeats of one piece harmless.
                if (d > radius || (best.found && d >= best.distance)) continue;
                best = {true, d, glm::normalize(piece.to - piece.from), piece.route};
            }
        }
    }
    return best;
}

bool LaneIndex::TouchesRect(glm::vec2 min, glm::vec2 max, float margin) const {
    // Only the cell search uses the grown rectangle, to find pieces that lie outside the real one
    // but within the margin; the distance is measured to the real one.
    const glm::vec2 grownMin = min - glm::vec2(margin);
    const glm::vec2 grownMax = max + glm::vec2(margin);
    for (int x = Cell(grownMin.x); x <= Cell(grownMax.x); ++x) {
        for (int z = Cell(grownMin.y); z <= Cell(grownMax.y); ++z) {
            const auto found = cells_.find(Key(x, z));
            if (found == cells_.end()) continue;
            for (int index : found->second) {
                if (PieceToRect(pieces_[static_cast<std::size_t>(index)], min, max) < margin)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace ContentDetail
