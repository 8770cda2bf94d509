/*
 * Builds a passenger from coloured boxes and spheres and assembles it as a small object tree.
 * BuildFigure makes three meshes plus the joint positions; Spawn places five child objects, using
 * the arm and leg meshes twice. Because each limb mesh starts at its joint, rotating the child
 * alone swings it from the shoulder or hip.
 */
#include "platform/render/FigureGeometry.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

FigureParts FigureGeometry::BuildFigure(const FigureStyle& s) {
    FigureParts parts;
    // Sizes are laid out for a 1.75 m figure; hip and shoulder already include k. At 1.4 m, k is
    // 0.8 and the hip is at 0.72 m.
    const float k = s.heightMetres / 1.75f;
    const float hip = 0.9f * k, shoulder = 1.42f * k;
    MeshBuilder body;
    body.SetColor(s.trousersColor);
    body.AddBox(glm::vec3(0, hip + 0.05f * k, 0), glm::vec3(0.34f, 0.16f, 0.2f) * k);
    body.SetColor(s.shirtColor);
    body.AddBox(glm::vec3(0, (hip + shoulder) * 0.5f + 0.05f * k, 0),
                glm::vec3(0.38f, shoulder - hip, 0.22f) * k);
    body.SetColor(s.skinColor);
    body.AddBox(glm::vec3(0, shoulder + 0.06f * k, 0), glm::vec3(0.1f, 0.1f, 0.1f) * k);
    body.AddSphere(glm::vec3(0, shoulder + 0.2f * k, 0), glm::vec3(0.11f, 0.13f, 0.12f) * k, 8, 5,
                   true);
    body.SetColor(s.hairColor);
    // Centred above and slightly behind the head, so the face stays uncovered towards +z.
    body.AddSphere(glm::vec3(0, shoulder + 0.25f * k, -0.015f * k),
                   glm::vec3(0.115f, 0.09f, 0.12f) * k, 8, 4, true);
    parts.body = body.Build("FigureBody");

    MeshBuilder arm;
    arm.SetColor(s.shirtColor);
    arm.AddBox(glm::vec3(0, -0.28f * k, 0), glm::vec3(0.1f, 0.56f, 0.11f) * k);
    arm.SetColor(s.skinColor);
    arm.AddBox(glm::vec3(0, -0.62f * k, 0), glm::vec3(0.08f, 0.12f, 0.09f) * k);
    parts.arm = arm.Build("FigureArm");

    MeshBuilder leg;
    leg.SetColor(s.trousersColor);
    leg.AddBox(glm::vec3(0, -hip * 0.47f, 0), glm::vec3(0.14f, hip * 0.94f, 0.15f));
    leg.SetColor(glm::vec4(0.1f, 0.08f, 0.07f, 1.0f));
    // The sole lands at -hip, which is the ground once the leg hangs from its joint: -0.9 + 0.04 -
    // 0.04 at full size. The forward shift makes the toes stick out.
    leg.AddBox(glm::vec3(0, -hip + 0.04f * k, 0.04f * k), glm::vec3(0.13f, 0.08f, 0.25f) * k);
    parts.leg = leg.Build("FigureLeg");

    parts.leftShoulder = glm::vec3(-0.25f * k, shoulder - 0.02f * k, 0);
    parts.rightShoulder = glm::vec3(0.25f * k, shoulder - 0.02f * k, 0);
    parts.leftHip = glm::vec3(-0.09f * k, hip, 0);
    parts.rightHip = glm::vec3(0.09f * k, hip, 0);
    return parts;
}

GameObject* FigureGeometry::Spawn(const FigureParts& parts,
                                  const std::shared_ptr<Material>& material, Transform& parent) {
    GameObject* root = GameObject::Create("Figure", parent);
    const auto part = [&](const char* name, const std::shared_ptr<Mesh>& mesh,
                          const glm::vec3& at) {
        GameObject* child = GameObject::Create(name, root->transform());
        child->transform().SetLocalPosition(at);
        child->AddComponent<MeshRenderer>(mesh, material);
        child->layer = root->layer;
    };
    // The names must match those FigureAnimator::Start looks up. The body sits at the origin
    // because its mesh is already built in the figure's frame.
    part("Body", parts.body, glm::vec3(0.0f));
    part("LeftArm", parts.arm, parts.leftShoulder);
    part("RightArm", parts.arm, parts.rightShoulder);
    part("LeftLeg", parts.leg, parts.leftHip);
    part("RightLeg", parts.leg, parts.rightHip);
    return root;
}
