/*
 * Checks how materials take properties from their shader, how they are shared or copied, and how
 * global shader values behave. A Material holds its own values while its shader decides which of
 * them are declared, so the two can differ. Renderers and MaterialLibrary hand out shared
 * instances, and a separate copy comes only from material() or Copy.
 */
#include <gtest/gtest.h>

#include "support/RenderTestScene.h"

namespace {

class MaterialTest : public RenderTestScene {};

TEST_F(MaterialTest, PropertiesComeFromTheShaderWithTheirDefaults) {
    struct Case {
        ShaderKind kind;
        const char* property;
        bool declared;
    };
    const Case cases[] = {
        {ShaderKind::Lit, "_LightSwitch", true},    {ShaderKind::Lit, "_Color0", true},
        {ShaderKind::Lit, "_Cutoff", false},        {ShaderKind::Glass, "_Cutoff", true},
        {ShaderKind::Glass, "_LightSwitch", false}, {ShaderKind::Particle, "_TintColor", true},
        {ShaderKind::Sky, "_Color", true},
    };
    for (const Case& c : cases) {
        auto m = Material::Create(c.kind);
        EXPECT_EQ(m->HasProperty(c.property), c.declared)
            << m->shader().name() << " " << c.property;
    }
    auto lit = Material::Create(ShaderKind::Lit);
    EXPECT_FLOAT_EQ(lit->GetFloat("_LightSwitch"), 1.0f);
    EXPECT_EQ(lit->color(), glm::vec4(1.0f));
    // An undeclared property keeps its value but the shader ignores it.
    lit->SetFloat("_Custom", 3.0f);
    EXPECT_FLOAT_EQ(lit->GetFloat("_Custom"), 3.0f);
    EXPECT_FALSE(lit->HasProperty("_Custom"));
    // A property that is neither declared nor set reads as zero.
    EXPECT_FLOAT_EQ(lit->GetFloat("_Missing"), 0.0f);
}

TEST_F(MaterialTest, UnknownShaderNameFallsBackToLit) {
    // The console is muted while an unknown name is used on purpose. The constructor falls back to
    // Lit, whereas Shader::Find returns null and leaves the choice to the caller.
    Debug::SetConsoleEnabled(false);
    Material m("Legacy Shaders/Nope");
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(m.shader().kind(), ShaderKind::Lit);
    EXPECT_EQ(Shader::Find("Citybus/Glass")->kind(), ShaderKind::Glass);
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
}

TEST_F(MaterialTest, SwitchingShaderKeepsSharedValues) {
    auto m = Material::Create(ShaderKind::Lit);
    m->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    m->SetFloat("_LightSwitch", 2.0f);
    m->SetShader(Shader::Get(ShaderKind::Transparent));
    EXPECT_EQ(m->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(m->GetFloat("_LightSwitch"), 2.0f);
    EXPECT_TRUE(m->IsTransparent());
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopySharedMaterialIsShared) {
    auto shared = Material::Create(ShaderKind::Lit, "BusLights");
    MeshRenderer* a = AddCube({0, 0, 0}, shared);
    MeshRenderer* b = AddCube({2, 0, 0}, shared);
    shared->SetFloat("_LightSwitch", 1.0f);
    // The first material() call gives this renderer its own copy, so the 2.0 stays away from b.
    // From then on a's sharedMaterial() no longer returns the original either, as the last check
    // shows.
    a->material()->SetFloat("_LightSwitch", 2.0f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_LightSwitch"), 2.0f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_LightSwitch"), 1.0f);
    EXPECT_NE(a->material(), shared.get());
    EXPECT_EQ(a->material(), a->material()) << "the copy is made once";
    EXPECT_NE(a->sharedMaterial()->Id(), shared->Id());
}

TEST_F(MaterialTest, GlobalShaderValuesAreProcessWideUntilReset) {
    // The second argument is returned only while nothing is set; a stored 0.0 is a real value and
    // wins over it.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_IS_DAY", 1.0f), 1.0f);
    Shader::SetGlobalFloat("_IS_DAY", 0.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_IS_DAY", 1.0f), 0.0f);
    Shader::SetGlobalColor("_Fog", {1, 0, 0, 1});
    EXPECT_EQ(Shader::GetGlobalColor("_Fog"), glm::vec4(1, 0, 0, 1));
    // Besides being checked here, the reset keeps these values from reaching later tests in the
    // same process.
    Shader::ResetGlobals();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_IS_DAY", 1.0f), 1.0f);
}

TEST_F(MaterialTest, LibraryHandsOutSharedMaterialsAndCopies) {
    const auto& asphalt = MaterialLibrary::Get("Asphalt");
    EXPECT_EQ(asphalt.get(), MaterialLibrary::Get("Asphalt").get());
    EXPECT_TRUE(asphalt->mainTexture());
    auto lamp = MaterialLibrary::Copy("HeadLamp");
    EXPECT_NE(lamp.get(), MaterialLibrary::Get("HeadLamp").get());
    EXPECT_FLOAT_EQ(lamp->GetFloat("_LightSwitch"), 0.0f) << "lamps start off";
    Debug::SetConsoleEnabled(false);
    // An unknown name yields the shared "Painted" material instead of null. EXPECT does not leave
    // the test on failure, so the console is switched back on either way.
    EXPECT_EQ(MaterialLibrary::Get("NoSuchThing").get(), MaterialLibrary::Get("Painted").get());
    Debug::SetConsoleEnabled(true);
}

}  // namespace
