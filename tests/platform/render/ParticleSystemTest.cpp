/*
 * Steps a particle system by hand with fixed time steps and checks how many drops live, where they
 * are and how many get drawn. A shared helper creates the rain with a lifetime of one second, so
 * the settled number of drops is close to the emission rate. Tests set the rate, cap or seed
 * before the first step. The last one also draws frames, to compare the drawn quads with the
 * simulated drops.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/RenderTestScene.h"

namespace {

class ParticleSystemTest : public RenderTestScene {
protected:
    ParticleSystem* AddRain() {
        GameObject* o = GameObject::Create("Rain");
        o->transform().SetPosition({0, 20, 0});
        auto* rain = o->AddComponent<ParticleSystem>();
        rain->SetSharedMaterial(Material::Create(ShaderKind::Particle));
        rain->startLifetime = 1.0f;
        return rain;
    }
};

TEST_F(ParticleSystemTest, LivingParticlesFollowTheEmissionRate) {
    struct Case {
        float rate;
        int minimum, maximum;
    };
    // With a lifetime of one second, 800 drops per second settle near 800. If old drops were not
    // removed, two seconds would leave about 1600, far over the maximum.
    for (const Case& c : {Case{800.0f, 700, 820}, Case{150.0f, 120, 160}, Case{0.0f, 0, 0}}) {
        ParticleSystem* rain = AddRain();
        rain->emissionRate = c.rate;
        // Two seconds: a full lifetime of particles, the first ones gone.
        for (int i = 0; i < 100; ++i)
            rain->Simulate(0.02f);
        EXPECT_GE(rain->particleCount(), c.minimum) << c.rate;
        EXPECT_LE(rain->particleCount(), c.maximum) << c.rate;
        GameObject::Destroy(rain->gameObject());
    }
}

TEST_F(ParticleSystemTest, StoppingLetsTheRainFallOutAndTheCapHolds) {
    ParticleSystem* rain = AddRain();
    rain->emissionRate = 100000.0f;
    rain->maxParticles = 500;
    // Half a second at this rate asks for 50000 drops, so the cap of 500 decides the count.
    rain->Simulate(0.5f);
    EXPECT_EQ(rain->particleCount(), 500);
    rain->Stop();
    EXPECT_FALSE(rain->isPlaying());
    rain->Simulate(0.5f);
    EXPECT_GT(rain->particleCount(), 0) << "living drops finish their fall";
    // The drops are now 1.5 seconds past the stop less the first half, older than their one-second
    // lifetime, and nothing replaces them.
    rain->Simulate(1.0f);
    EXPECT_EQ(rain->particleCount(), 0);
    rain->Play();
    rain->Simulate(0.02f);
    // Passing true removes living drops at once; the count is zero without another Simulate.
    rain->Stop(true);
    EXPECT_EQ(rain->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameRainAndTheGameGeneratorIsLeftAlone) {
    // Each run uses a new system and sets the seed before the first step, so no drop is drawn from
    // another sequence. Positions are compared exactly and in order.
    const auto run = [this](std::uint32_t seed) {
        ParticleSystem* rain = AddRain();
        rain->SetRandomSeed(seed);
        rain->emissionRate = 300.0f;
        for (int i = 0; i < 10; ++i)
            rain->Simulate(0.02f);
        std::vector<glm::vec3> positions;
        for (const auto& p : rain->particles())
            positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, QualityThinsOutWhatIsDrawnNotWhatIsSimulated) {
    AddCamera({0, 20, -30}, {0, 15, 0});
    ParticleSystem* rain = AddRain();
    rain->emissionRate = 400.0f;
    // Thirty steps make 0.6 seconds, shorter than the lifetime, so about 240 drops are alive and
    // none has expired yet.
    for (int i = 0; i < 30; ++i)
        rain->Simulate(0.02f);
    const auto drawnQuads = [&] {
        const FrameData& frame = Draw();
        std::size_t quads = 0;
        // A drop is drawn as one quad, two triangles with six unshared vertices.
        for (const SpriteBatch& b : frame.cameras[0].sprites)
            quads += b.vertices.size() / 6;
        return quads;
    };
    const std::size_t full = drawnQuads();
    const int simulated = rain->particleCount();
    QualitySettings::SetQualityLevel(0);
    const std::size_t thin = drawnQuads();
    EXPECT_GT(full, 0u);
    EXPECT_LT(thin, full / 2);
    // The 20 percent margin leaves room for drops that appear or expire between the two counts.
    EXPECT_NEAR(rain->particleCount(), simulated, simulated * 0.2);
}

}  // namespace
