// The menu camera switch and the lock-follow component.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "content/fight/MenuCameras.h"
#include "foundation/StartupRoot.h"
#include "match/CameraLockFollow.h"
#include "match/CameraManager.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

// Stands in for the application root: records who reported.
class RecordingRoot : public ComponentOf<RecordingRoot, CSingleTons>, public StartupRoot {
 public:
  std::vector<std::string> completed;
  void OnComplete(GameObject& obj) override { completed.push_back(obj.name()); }
};

class CameraManagerTest : public testing::EngineTest {
 protected:
  // The root is attached before the cameras are built, so it is there to be told when the manager
  // starts. That report comes during the step, which must therefore be last.
  CameraManagerTest() {
    GameObject& kept = scene().createObject("Services");
    root = &kept.addComponent<RecordingRoot>();
    manager = &BuildMenuCameras(scene(), &kept);
    dontDestroyOnLoad(kept);
    engine().step();
  }
  std::vector<bool> Shown() {
    std::vector<bool> out;
    for (const Ref<GameObject>& c : manager->gCameras) out.push_back(c->activeSelf());
    return out;
  }
  // Plain pointers to components owned by their game objects; the fixture never deletes them.
  RecordingRoot* root = nullptr;
  CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, ReportsItsStartToTheRoot) {
  // Comparing the whole list also catches a second report, not just a missing one.
  EXPECT_EQ(root->completed, std::vector<std::string>{"CameraManager"});
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << "none until one is chosen";
}

TEST_F(CameraManagerTest, ExactlyOneCameraIsShownAndTheChosenOnesMoveToTheirSpots) {
  manager->SetActiveCamera(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  GameObject& garage = *manager->gCameras[1];
  EXPECT_EQ(garage.transform().position(), CameraManager::kGaragePosition);
  // Moves the camera off its spot by hand: choosing the camera already shown must not send it
  // back.
  garage.transform().setPosition(Vec3(5.0f, 5.0f, 5.0f));
  manager->SetActiveCamera(1);
  EXPECT_EQ(garage.transform().position(), Vec3(5.0f, 5.0f, 5.0f)) << "chosen twice, moved once";
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

  manager->SetActiveCamera(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(manager->gCameras[2]->transform().position(), CameraManager::kWaitingRoomPosition);
  // Index 0 differs from the other two in having no fixed spot, so a position set beforehand must
  // survive the switch.
  GameObject& home = *manager->gCameras[0];
  home.transform().setPosition(Vec3(1.0f, 2.0f, 3.0f));
  manager->SetActiveCamera(0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(home.transform().position(), Vec3(1.0f, 2.0f, 3.0f)) << "the home camera keeps its place";

  testing::LogCapture log;
  // Valid indices are 0 to 2. A wrong one is logged and leaves the current camera shown, so the
  // screen is never without a picture.
  manager->SetActiveCamera(7);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(log.contains("no camera 7"));
}

TEST_F(CameraManagerTest, LockFollowKeepsItsOffsetAndItsOwnDepth) {
  GameObject& target = scene().createObject("Target");
  GameObject& follower = scene().createObject("Follower");
  follower.transform().setPosition(Vec3(0.0f, 0.0f, -20.0f));
  CameraLockFollow& follow = follower.addComponent<CameraLockFollow>();
  follow.SetTarget(&target);
  EXPECT_EQ(follower.transform().position(), Vec3(0.0f, 4.0f, -20.0f)) << "at once, default offset (0, 4)";
  // The follower takes x and y from the target plus the offset: 10 + 0 and -3 + 4 give (10, 1).
  // The target's depth of 7 is ignored and -20 stays.
  target.transform().setPosition(Vec3(10.0f, -3.0f, 7.0f));
  engine().step();
  EXPECT_EQ(follower.transform().position(), Vec3(10.0f, 1.0f, -20.0f));
  // A new offset applies without waiting for a step: 10 - 2 and -3 + 0 give (8, -3).
  follow.SetOffset(Vec2(-2.0f, 0.0f));
  EXPECT_EQ(follower.transform().position(), Vec3(8.0f, -3.0f, -20.0f));
  // The follower must cope with its target vanishing. The two steps let it update after the object
  // is gone, and it stays at its last place.
  destroy(target);
  engine().step();
  engine().step();
  EXPECT_EQ(follower.transform().position(), Vec3(8.0f, -3.0f, -20.0f)) << "no target, no move";
}

}  // namespace
}  // namespace tempest
