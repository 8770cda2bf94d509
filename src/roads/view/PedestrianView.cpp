/*
 * Start derives a fixed appearance from the object's names and spawns the figure; after that
 * LateUpdate only copies the walker's animation state into the figure's pose.
 */
#include "roads/view/PedestrianView.h"

#include <functional>
#include <string>

#include "platform/render/FigureAnimator.h"
#include "platform/render/FigureGeometry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "roads/OrvPedestrian.h"

namespace {
const glm::vec4 kCoats[] = {{0.55f, 0.2f, 0.2f, 1},   {0.2f, 0.3f, 0.5f, 1},
                            {0.3f, 0.45f, 0.3f, 1},   {0.75f, 0.65f, 0.45f, 1},
                            {0.35f, 0.35f, 0.38f, 1}, {0.8f, 0.45f, 0.15f, 1}};
const glm::vec4 kSkins[] = {{0.93f, 0.76f, 0.64f, 1},
                            {0.8f, 0.6f, 0.45f, 1},
                            {0.55f, 0.39f, 0.27f, 1},
                            {0.4f, 0.28f, 0.2f, 1}};
}  // namespace

void PedestrianView::Start() {
    walker_ = GetComponent<OrvPedestrian>();
    // Hashing the names instead of drawing random numbers keeps a walker's look the same
    // throughout a run. The parent's name is included so that walkers of equal name under
    // different parents can differ.
    const std::size_t key = std::hash<std::string>{}(
        gameObject()->name + "/" +
        (transform().Parent() ? transform().Parent()->gameObject()->name : std::string()));
    FigureStyle look;
    // The remainder runs from 0 to 88, giving 1.6 to 1.85 m; 44 gives 1.725 m.
    look.heightMetres = 1.6f + 0.25f * static_cast<float>(key % 89u) / 88.0f;
    // Coat and skin start from different bits of the key, so one does not simply follow from the
    // other.
    look.shirtColor = kCoats[(key >> 4) % std::size(kCoats)];
    look.skinColor = kSkins[(key >> 9) % std::size(kSkins)];
    look.trousersColor = glm::vec4(0.18f, 0.2f, 0.26f, 1.0f);
    GameObject* figure = FigureGeometry::Spawn(FigureGeometry::BuildFigure(look),
                                               MaterialLibrary::Get("Painted"), transform());
    pose_ = figure->AddComponent<FigureAnimator>();
    // Only the part named "Body" casts a shadow, which spares drawing the others into the shadow
    // map.
    for (MeshRenderer* r : figure->GetComponentsInChildren<MeshRenderer>(true))
        r->castShadows = r->gameObject()->name == "Body";
}

void PedestrianView::LateUpdate() {
    const OrvPedestrian* walker = walker_.Get();
    if (!pose_ || !walker) return;
    pose_->pose = walker->_anim.playing ? FigureAnimator::Pose::Walk : FigureAnimator::Pose::Stand;
}
