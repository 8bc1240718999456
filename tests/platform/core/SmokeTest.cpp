/*
 * Builds a bare engine, steps three frames and checks the frame count.
 */
#include "common/EngineFixture.h"
TEST(Smoke, EngineSteps) {
  tempest::Engine e;
  e.stepFrames(3);
  EXPECT_EQ(e.time().frameCount(), 3);
}
