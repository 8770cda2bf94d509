#pragma once

class MeshBuilder;

namespace RoadViewDetail {

struct JunctionShape;
struct StreetShape;

// Road surfaces go into the builder's road sub-meshes (asphalt, markings,
// pavement; see RoadGeometry).

/// A street with its lane markings (a double line between two-lane
/// directions, dashed otherwise), pavements and kerbs.
void AddStreet(MeshBuilder& builder, const StreetShape& street);

/// A junction's asphalt with rounded, kerbed pavement corners between its
/// streets, zebra crossings and stop lines where three or more streets
/// meet; a kerbed end where a single street ends.
void AddJunction(MeshBuilder& builder, const JunctionShape& junction);

}  // namespace RoadViewDetail
