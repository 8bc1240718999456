// LinkPoint turns its x axis toward (or away from) its target every frame.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "fighter/LinkPoint.h"

namespace tempest {
namespace {

// Keeps one pointer at (2, 1) and moves its target around it, running one frame per case before
// reading the angles. The angle about z follows the line from pointer to target, a direction of -1
// adds half a turn, and x and y stay at zero.
class LinkPointTest : public testing::EngineTest {};

TEST_F(LinkPointTest, PointsItsXAxisAtTheTargetOrAway) {
  GameObject& target = scene().createObject("Target");
  GameObject& pointer = scene().createObject("Pointer");
  pointer.transform().setPosition(Vec3(2.0f, 1.0f, 0.0f));
  LinkPoint& link = pointer.addComponent<LinkPoint>();
  link.target = &target;
  struct Case {
    Vec3 at;
    int direction;
    float angle;  // about z, degrees in [0, 360)
  };
  // A target at (12, 11) lies 10 right and 10 up, which gives 45 degrees, or 225 when reversed.
  // One at (2, -9) lies at 270, and the reversed 450 wraps to 90.
  for (const Case c : {Case{{12, 1, 0}, 1, 0}, Case{{2, 11, 0}, 1, 90}, Case{{-8, 1, 0}, 1, 180},
                       Case{{12, 11, 0}, 1, 45}, Case{{12, 11, 0}, -1, 225}, Case{{2, -9, 0}, -1, 90}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << " direction " << c.direction);
    target.transform().setPosition(c.at);
    link.direction = c.direction;
    engine().step();
    const Vec3 e = pointer.transform().eulerAngles();
    EXPECT_NEAR(e.z, c.angle, 1e-3f);
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace tempest
