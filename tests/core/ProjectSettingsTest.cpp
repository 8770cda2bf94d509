/*
 * Applies the project settings under a live engine, then checks layer numbers and collision pairs.
 */
#include <gtest/gtest.h>

#include "core/ProjectSettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"

TEST(ProjectSettings, TheShippedLayersAndPairsApply) {
    Engine engine;
    ASSERT_TRUE(ProjectSettings::Apply());
    EXPECT_EQ(Layers::NameToLayer("NPC"), 8);
    EXPECT_EQ(Layers::NameToLayer("Passenger"), 22);
    // Layers are looked up by name, then compared as a pair.
    EXPECT_FALSE(Layers::Collide(Layers::NameToLayer("Passenger"), Layers::NameToLayer("Player")));
    EXPECT_TRUE(Layers::Collide(Layers::NameToLayer("NPC"), Layers::NameToLayer("Player")));
}
