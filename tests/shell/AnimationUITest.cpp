// The attention animation: element after element, a pulse or a shake, until stopped.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiBuilder.h"
#include "shell/AnimationUI.h"

namespace tempest {
namespace {

class AnimationUITest : public testing::EngineTest {
 protected:
  AnimationUITest() {
    installTweens(engine());
    GameObject& canvas = ui::canvas(scene(), "Canvas");
    for (int i = 0; i < 3; ++i)
      anim.images.emplace_back(
          ui::widget(canvas, "b" + std::to_string(i), ui::Place::at({0.5f, 0.5f}, {0, 0}, {10, 10}))
              .getComponent<RectTransform>());
  }
  ~AnimationUITest() override { anim.StopQueue(); }
  float scale(int i) { return anim.images[static_cast<std::size_t>(i)]->transform().localScale().x; }
  float roll(int i) { return anim.images[static_cast<std::size_t>(i)]->transform().localEulerAngles().z; }

  AnimationUI anim;
};

TEST_F(AnimationUITest, APulseRunsElementAfterElementAndStartsOverPastTheLast) {
  anim._Type = AnimType::scale;
  anim.index = 5;  // past the last of three: starts at the first
  anim.PlayQueue();
  engine().stepSeconds(0.1);
  EXPECT_NEAR(scale(0), 1.2f, 0.01f);
  EXPECT_EQ(scale(1), 1.0f);
  engine().stepSeconds(0.2);  // back to 1, then the second is on its way up
  EXPECT_NEAR(scale(0), 1.0f, 1e-4f);
  EXPECT_NEAR(scale(1), 1.2f, 0.05f);
  engine().stepSeconds(0.45);  // the third, then the first again
  EXPECT_EQ(anim.index % 3, 0);
  anim.StopQueue();
  engine().stepSeconds(0.3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scale(i), 1.0f) << i;
  EXPECT_TRUE(anim.tweenScale.empty());
}

TEST_F(AnimationUITest, AShakeTurnsTenDegreesAndBackAndStopRestsIt) {
  anim._Type = AnimType::shake;
  anim.PlayQueue();
  engine().stepSeconds(0.5);
  EXPECT_NEAR(roll(0), 10.0f, 0.1f);
  engine().stepSeconds(0.25);
  anim.StopQueue();
  EXPECT_NEAR(roll(0), 0.0f, 1e-3f);
  engine().stepSeconds(1.0);
  EXPECT_NEAR(roll(0), 0.0f, 1e-3f);
  EXPECT_NEAR(roll(1), 0.0f, 1e-3f);
}

TEST_F(AnimationUITest, NoneAndNoElementsDoNothing) {
  anim._Type = AnimType::none;
  anim.PlayQueue();
  engine().stepSeconds(1.0);
  EXPECT_EQ(scale(0), 1.0f);
  AnimationUI empty;
  empty._Type = AnimType::scale;
  empty.PlayQueue();
  EXPECT_TRUE(empty.tweenScale.empty());
}

}  // namespace
}  // namespace tempest
