/*
 * Starts an engine, runs one frame without creating a scene, and shuts it down.
 */
#include <gtest/gtest.h>
#include "platform/runtime/Engine.h"
TEST(Smoke, EngineStarts) { Engine engine; engine.Frame(0.02f); }
