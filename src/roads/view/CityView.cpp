/*
 * Turns a city description and its road objects into drawn scenery. Build derives a road layout,
 * plans the town around it, and passes both to builders that hang their parts under a "Static"
 * object. Lamp lights go under a separate "Lamps" object, and light heads get a LightHeadView on
 * the road objects themselves. Once the builders are done, the static parts are merged in cells,
 * and counts_ records what was made. The merge has to stay behind the builders, and the plan
 * behind the layout.
 */
#include "roads/view/CityView.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RoadGeometry.h"
#include "platform/render/StaticBatching.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "roads/OrvLights.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/BuildingGeometry.h"
#include "roads/view/LightHeadView.h"
#include "roads/view/StreetFurniture.h"
#include "roads/view/detail/CityPlan.h"
#include "roads/view/detail/CityPlanning.h"
#include "roads/view/detail/RoadLayout.h"
#include "roads/view/detail/RoadMeshes.h"

namespace {

using namespace RoadViewDetail;
using Materials = ModelParts::Materials;

/// Static scenery is merged per cell of this size, metres.
constexpr float kBatchCellMetres = 400.0f;
/// Trees are drawn from a few shared shapes, scaled to their height.
constexpr int kTreeShapes = 6;
constexpr float kTreeShapeHeightMetres = 8.0f;

void BuildRoads(Transform& root, const RoadLayout& layout) {
    const Materials roadMaterials = ModelParts::Named({"Asphalt", "RoadMarking", "Pavement"});
    for (const StreetShape& s : layout.streets) {
        MeshBuilder b;
        AddStreet(b, s);
        b.SetSubMesh(kRoadPavementSubMesh);
        ModelParts::Part(root, "Street", b.Build("Street"), roadMaterials);
    }
    for (const JunctionShape& j : layout.junctions) {
        // A junction without street ends is skipped, and one that yields no geometry adds no part.
        if (j.ends.empty()) continue;
        MeshBuilder b;
        AddJunction(b, j);
        b.SetSubMesh(kRoadPavementSubMesh);
        if (!b.IsEmpty()) ModelParts::Part(root, "Junction", b.Build("Junction"), roadMaterials);
    }
}

/// A surface's material: grass and paving from the library, gravel and
/// sand as tinted asphalt grain, water dark and glossy.
std::shared_ptr<Material> SurfaceMaterial(CityPlan::Surface surface) {
    switch (surface) {
        case CityPlan::Surface::Grass:
            return MaterialLibrary::Get("Grass");
        case CityPlan::Surface::Paving:
            return MaterialLibrary::Get("Pavement");
        case CityPlan::Surface::Gravel:
        case CityPlan::Surface::Sand: {
            // Tinting a copy leaves the library's Asphalt, which the roads use, as it is; water
            // does the same with Painted.
            auto m = MaterialLibrary::Copy("Asphalt");
            m->SetColor(surface == CityPlan::Surface::Sand ? glm::vec4(0.86f, 0.79f, 0.6f, 1)
                                                           : glm::vec4(0.6f, 0.58f, 0.55f, 1));
            return m;
        }
        case CityPlan::Surface::Water: {
            auto m = MaterialLibrary::Copy("Painted");
            m->SetColor(glm::vec4(0.14f, 0.28f, 0.38f, 1.0f));
            m->SetFloat("_Glossiness", 0.85f);
            m->SetFloat("_Waves", 1.0f);
            return m;
        }
    }
    return MaterialLibrary::Get("Grass");
}

void BuildGrounds(Transform& root, const CityPlan& plan) {
    // One material per surface, so grounds of a kind merge into one batch.
    std::map<CityPlan::Surface, std::shared_ptr<Material>> materials;
    for (const CityPlan::Ground& g : plan.grounds) {
        MeshBuilder b;
        b.SetColor(glm::vec4(1.0f));
        RoadGeometry::AddGround(b, g.min, g.max, g.height);
        // The reference points into the map, so a material made on first use is kept for later
        // grounds. Sand, gravel and water depend on this, as SurfaceMaterial makes a fresh copy
        // for them on each call.
        std::shared_ptr<Material>& m = materials[g.surface];
        if (!m) m = SurfaceMaterial(g.surface);
        GameObject* o = ModelParts::Part(root, "Ground", b.Build("Ground"), {m});
        o->GetComponent<MeshRenderer>()->castShadows = false;
    }
}

// Returns buildings, not meshes: a block is one mesh but counts as many as AddBlock made, so
// blocks of 12 and 9 with 3 single buildings give 24.
int BuildBuildings(Transform& root, const CityPlan& plan) {
    // The order follows the sub-mesh indices: Wall for kBuildingWallSubMesh (0), Window for
    // kBuildingWindowSubMesh (1).
    const Materials walls = ModelParts::Named({"Wall", "Window"});
    int count = 0;
    for (const BlockStyle& block : plan.blocks) {
        MeshBuilder b;
        count += BuildingGeometry::AddBlock(b, block);
        b.SetSubMesh(kBuildingWindowSubMesh);
        ModelParts::Part(root, "Block", b.Build("Block"), walls);
    }
    for (const CityPlan::Building& building : plan.buildings) {
        MeshBuilder b;
        BuildingGeometry::AddBuilding(b, building.groundCenter, building.yawDegrees,
                                      building.style);
        b.SetSubMesh(kBuildingWindowSubMesh);
        ModelParts::Part(root, "Building", b.Build("Building"), walls);
        ++count;
    }
    return count;
}

// Builds the shared shapes first, then places one object per planned tree. Only seed, base and
// height are read from the plan; kind, crown and leaf colour come from the shape the seed picks.
void BuildTrees(Transform& root, const CityPlan& plan) {
    std::vector<std::shared_ptr<Mesh>> shapes;
    for (int i = 0; i < kTreeShapes; ++i) {
        TreeStyle t;
        t.seed = 101u + static_cast<std::uint32_t>(i) * 17u;
        t.heightMetres = kTreeShapeHeightMetres;
        t.crownRadiusMetres = 2.4f + 0.25f * static_cast<float>(i % 3);
        // A few kinds: mostly broadleaf, some conifers and poplars.
        static constexpr TreeStyle::Kind kKinds[] = {
            TreeStyle::Kind::Broadleaf, TreeStyle::Kind::Conifer,   TreeStyle::Kind::Broadleaf,
            TreeStyle::Kind::Poplar,    TreeStyle::Kind::Broadleaf, TreeStyle::Kind::Conifer};
        // kKinds holds six entries, so raising kTreeShapes means extending it, or the index runs
        // past its end.
        t.kind = kKinds[i % kTreeShapes];
        if (t.kind == TreeStyle::Kind::Poplar) t.crownRadiusMetres = 1.6f;
        // Runs from 0 for the first shape to 1 for the last, taking the leaves from (0.22, 0.5,
        // 0.18) to (0.34, 0.4, 0.23). It needs at least two shapes, as a single one would divide
        // by zero.
        const float shade = static_cast<float>(i) / static_cast<float>(kTreeShapes - 1);
        t.leafColor =
            glm::vec4(0.22f + 0.12f * shade, 0.5f - 0.1f * shade, 0.18f + 0.05f * shade, 1);
        shapes.push_back(PropGeometry::BuildTree(t));
    }
    const Materials painted = ModelParts::Named({"Painted"});
    for (const CityPlan::Tree& tree : plan.trees) {
        // The seed settles both shape and turn, so a tree looks the same on each build: 1000 picks
        // shape 4 and 280 degrees.
        const std::size_t shape = tree.style.seed % static_cast<std::uint32_t>(kTreeShapes);
        GameObject* o = ModelParts::Part(root, "Tree", shapes[shape], painted);
        o->transform().SetLocalPosition(tree.base);
        o->transform().SetLocalRotation(
            Rotations::Euler(0.0f, static_cast<float>(tree.style.seed % 360u), 0.0f));
        // One factor for all axes keeps the proportions: a 10 m tree gets 1.25, which widens a
        // 2.65 m crown to about 3.3 m.
        o->transform().SetLocalScale(glm::vec3(tree.style.heightMetres / kTreeShapeHeightMetres));
    }
}

/// Street lamps: the pole into the static scenery, the light and its glow
/// (switched by the time of day) under `lamps`.
void BuildLamps(Transform& statics, Transform& lamps, const CityPlan& plan) {
    const StreetLampParts lamp = PropGeometry::BuildStreetLamp();
    const Materials materials = ModelParts::Named({"Painted", "LampGlow"});
    for (const CityPlan::Lamp& l : plan.lamps) {
        const glm::quat turn = Rotations::Euler(0.0f, l.yawDegrees, 0.0f);
        ModelParts::Part(statics, "StreetLamp", lamp.mesh, materials, l.base, l.yawDegrees);
        // The lamp's offset is turned by the same yaw as the pole, so the light ends up at the
        // lamp head. It goes under lamps, which the later merge is not given.
        ModelParts::StreetLampLight(lamps, l.base + turn * lamp.lampPosition);
    }
}

/// Benches, bins and bollards along the pavements, by the street lamps
/// (which stand where a pavement runs along a kerb): a bench by every third
/// lamp, a bin by the next, a pair of bollards by every fourth.
void BuildFurniture(Transform& statics, const CityPlan& plan) {
    MeshBuilder b;
    // The remainders overlap: lamp 6 gets a bench and bollards, lamp 10 a bin and bollards, lamp 5
    // nothing. The offsets keep them apart, with the bench 0.9 m behind the lamp and the bollards
    // 0.35 m towards the road.
    for (std::size_t i = 0; i < plan.lamps.size(); ++i) {
        const CityPlan::Lamp& l = plan.lamps[i];
        const glm::quat turn = Rotations::Euler(0.0f, l.yawDegrees, 0.0f);
        // The lamp's arm reaches over the road along its +z; the pavement
        // runs along its x.
        if (i % 3 == 0)
            StreetFurniture::AddBench(b, l.base + turn * glm::vec3(2.4f, 0.0f, -0.9f),
                                      l.yawDegrees);
        if (i % 3 == 1)
            StreetFurniture::AddBin(b, l.base + turn * glm::vec3(-1.1f, 0.0f, 0.0f), l.yawDegrees);
        if (i % 4 == 2) {
            for (float x : {3.2f, 4.6f})
                StreetFurniture::AddBollard(b, l.base + turn * glm::vec3(x, 0.0f, 0.35f));
        }
    }
    ModelParts::Part(statics, "Furniture", b.Build("Furniture"), ModelParts::Named({"Painted"}));
}

/// Every light head's pole and housing with the static scenery; its lamps
/// by its own LightHeadView.
int BuildLightHeads(Transform& statics, const OrvRoadManager& roads) {
    int heads = 0;
    const Materials painted = ModelParts::Named({"Painted"});
    // The heads belong to the road objects, so components are added there even though roads is
    // const.
    for (OrvLights* head : roads.gameObject()->GetComponentsInChildren<OrvLights>(true)) {
        MeshBuilder b;
        LightHeadView::AddHousing(b, head->transform(), statics);
        ModelParts::Part(statics, "LightHousing", b.Build("LightHousing"), painted);
        LightHeadView* view = head->GetComponent<LightHeadView>();
        if (!view) view = head->gameObject()->AddComponent<LightHeadView>();
        // The housing is already in the static scenery, so the view must not draw a second one.
        view->drawHousing = false;
        ++heads;
    }
    return heads;
}

}  // namespace

void CityView::Build(const CityFile::City& city, const OrvRoadManager& roads) {
    const RoadLayout layout = CityPlanning::LayoutOf(roads);
    bool planned = false;
    const CityPlan plan = CityPlanning::Plan(city, layout, townSeed, planned);

    GameObject* statics = GameObject::Create("Static", transform());
    GameObject* lamps = GameObject::Create("Lamps", transform());
    BuildGrounds(statics->transform(), plan);
    BuildRoads(statics->transform(), layout);
    counts_.buildings = BuildBuildings(statics->transform(), plan);
    BuildTrees(statics->transform(), plan);
    BuildLamps(statics->transform(), lamps->transform(), plan);
    BuildFurniture(statics->transform(), plan);
    counts_.lightHeads = BuildLightHeads(statics->transform(), roads);
    // Must follow every builder that adds under statics, as parts added later would stay out of
    // the merge.
    StaticBatching::Combine(*statics, StaticBatching::Options{kBatchCellMetres});
    counts_.streets = static_cast<int>(layout.streets.size());
    // Only junctions where three or more ends meet are counted; one with two ends still goes
    // through BuildRoads but is left out here.
    for (const JunctionShape& j : layout.junctions)
        counts_.junctions += j.ends.size() >= 3 ? 1 : 0;
    counts_.trees = static_cast<int>(plan.trees.size());
    counts_.lamps = static_cast<int>(plan.lamps.size());
    counts_.plannedTown = planned;
}
