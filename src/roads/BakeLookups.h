#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class OrvNode;
class OrvStreet;

/// The searches a road bake makes over its growing lists: the street
/// joining two nodes, and the navigation point at a position. The game bakes
/// with indexed lookups (`CreateIndexed`); a linear version of the same rules
/// serves as the reference in the benchmarks.
class BakeLookups {
public:
    virtual ~BakeLookups() = default;

    /// Starts the street list afresh with `streets`, in order.
    virtual void ResetStreets(const std::vector<OrvStreet*>& streets) = 0;
    /// The first street of the list whose two nodes are `a` and `b`, or null.
    virtual OrvStreet* FindStreet(const OrvNode& a, const OrvNode& b) const = 0;
    /// Appends `street` to the list unless it is there already.
    virtual void AddStreet(OrvStreet& street) = 0;

    /// Forgets every point.
    virtual void ResetPoints() = 0;
    /// The first point added whose position equals `position` (squared
    /// distance below 1e-10), or -1.
    virtual int FindPoint(const glm::vec3& position) const = 0;
    /// Records point `index` (the next in order) at `position`.
    virtual void AddPoint(int index, const glm::vec3& position) = 0;

    /// Hashed streets and a position grid for points.
    static std::unique_ptr<BakeLookups> CreateIndexed();
};
