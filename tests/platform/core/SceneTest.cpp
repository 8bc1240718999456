/*
 * Checks how scenes are loaded, swapped and searched and how object trees are cloned, by stepping
 * an engine and comparing a journal of component hooks. The fixture registers two scenes by index
 * and name, and their builders put recorders on the root objects, so hooks from both scenes land
 * in one ordered list. A load is a request that takes effect during a later step, so the tests
 * ask, step the engine and then look.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/Recorder.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

using testing::Journal;
using testing::Recorder;

class SceneTest : public testing::EngineTest {
 protected:
  SceneTest() {
    // The builder captures the fixture itself and reads the journal when the scene is built, not
    // when it is registered, so the fixture has to outlive every load.
    engine().scenes().registerScene(1, "home", [this](Scene& s) {
      GameObject& a = s.createObject("homeRoot");
      a.addComponent<Recorder>(journal, "home");
    });
    engine().scenes().registerScene(2, "waiting_room", [this](Scene& s) {
      s.createObject("fightRoot").addComponent<Recorder>(journal, "fight");
    });
  }
  // This initializer runs before the constructor body, so the journal exists by the time a builder
  // can use it.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(SceneTest, LoadSwapsAtEndOfFrameKeepingKeptObjects) {
  engine().scenes().loadScene(1);
  engine().step(0.001);
  GameObject& kept = scene().createObject("kept");
  kept.addComponent<Recorder>(journal, "kept");
  dontDestroyOnLoad(kept);
  // These two refs tell the objects' fates apart after the swap: a ref tests false once its object
  // is destroyed and true while it lives.
  Ref<GameObject> keptRef = &kept;
  Ref<GameObject> homeRef = scene().find("homeRoot");
  // A further step lets the new objects get past their first hooks, and the clear that follows
  // leaves just the swap frame in the journal.
  engine().step(0.001);
  journal->clear();

  EXPECT_TRUE(engine().scenes().loadScene("waiting_room"));
  EXPECT_EQ(scene().buildIndex(), 1) << "nothing changes before the end of the frame";
  engine().step(0.001);
  EXPECT_EQ(scene().buildIndex(), 2);
  EXPECT_EQ(scene().name(), "waiting_room");
  EXPECT_FALSE(homeRef);
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(engine().scenes().isLoaded(2));
  // The old scene is torn down before the new one wakes.
  const Journal expected{"kept.Update", "home.Update", "kept.LateUpdate", "home.LateUpdate",
                         "home.OnDisable", "home.OnDestroy", "fight.Awake", "fight.OnEnable"};
  EXPECT_EQ(*journal, expected);
}

// An object of the old scene that looks round the loaded scenes as it is destroyed
// finds only the kept one: the old scene is already going, the new one not yet built.
class SceneCounter : public ComponentOf<SceneCounter> {
 public:
  // The list is shared because the component is destroyed by the load under test. The test takes
  // its own pointer beforehand and reads the list afterwards.
  std::shared_ptr<std::vector<std::size_t>> seen = std::make_shared<std::vector<std::size_t>>();
  void OnDestroy() override { seen->push_back(EngineContext::current().scenes().loadedScenes().size()); }
};

TEST_F(SceneTest, ALoadShowsTheOldScenesLastHooksOnlyTheKeptScene) {
  engine().scenes().loadScene(1);
  engine().step(0.001);
  const auto seen = scene().createObject("watcher").addComponent<SceneCounter>().seen;
  engine().scenes().loadScene(2);
  engine().step(0.001);
  // One element with the value 1: the hook ran once and saw one scene. After the swap the count is
  // 2, the kept scene plus the new one.
  EXPECT_EQ(*seen, std::vector<std::size_t>{1u});
  EXPECT_EQ(engine().scenes().loadedScenes().size(), 2u);
}

TEST_F(SceneTest, BackgroundLoadTakesFramesAndReportsProgress) {
  auto op = engine().scenes().loadSceneAsync(2);
  EXPECT_FALSE(op->isDone);
  int frames = 0;
  float lastProgress = 0.0f;
  // The limit of ten frames makes a load that never finishes fail the checks below instead of
  // hanging the test.
  while (!op->isDone && frames < 10) {
    engine().step();
    ++frames;
    EXPECT_GE(op->progress, lastProgress);
    lastProgress = op->progress;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_GT(frames, 1) << "a background load is spread over later frames";
  EXPECT_EQ(scene().buildIndex(), 2);
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
  auto op = engine().scenes().loadSceneAsync(1);
  // This is set before the first step, so the load cannot activate before it is held. Ten frames
  // later it still rests at 0.9, and one step after the release completes it.
  op->allowSceneActivation = false;
  engine().stepFrames(10);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  op->allowSceneActivation = true;
  engine().step();
  EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
  testing::LogCapture log;
  EXPECT_FALSE(engine().scenes().loadScene(9));
  EXPECT_FALSE(engine().scenes().loadScene("Maps"));
  // The step gives a wrongly queued load the chance to happen. The index of -1 then shows that
  // neither registered scene came in.
  engine().step();
  EXPECT_EQ(scene().buildIndex(), -1);
  EXPECT_TRUE(log.contains("not in the build"));
}

// A component that points at other parts of its own template.
struct Puppet : ComponentOf<Puppet> {
  Ref<GameObject> hand;
  Ref<Recorder> handRecorder;
  Ref<GameObject> outside;
  int hitpoint = 0;
};

TEST_F(SceneTest, InstantiateCopiesTheTreeAndReaimsInnerRefs) {
  // With false as the last argument the scene does not run its objects, so adding recorders here
  // leaves the journal empty.
  Scene templates(-1, "templates", false);
  GameObject& tmpl = templates.createObject("fighter");
  GameObject& hand = templates.createObject("hand", &tmpl);
  hand.transform().setLocalPosition({8, 1, 0});
  hand.setActive(false);
  auto& handRec = hand.addComponent<Recorder>(journal, "hand");
  auto& puppet = tmpl.addComponent<Puppet>();
  GameObject& world = scene().createObject("world");
  // Two refs point inside the template and one outside it. The clone must redirect the first two
  // to its own parts and leave the third alone.
  puppet.hand = &hand;
  puppet.handRecorder = &handRec;
  puppet.outside = &world;
  puppet.hitpoint = 500;
  EXPECT_TRUE(journal->empty()) << "templates do not run";

  GameObject& copy = instantiate(tmpl, Vec3{-40, -105, 0}, Quat(1, 0, 0, 0));
  auto* p = copy.getComponent<Puppet>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hitpoint, 500);
  ASSERT_TRUE(p->hand);
  EXPECT_NE(p->hand.get(), &hand);
  EXPECT_EQ(p->hand.get(), copy.find("hand"));
  EXPECT_EQ(p->handRecorder.get(), copy.find("hand")->getComponent<Recorder>());
  EXPECT_EQ(p->outside.get(), &world) << "refs outside the template stay";
  EXPECT_FALSE(p->hand->activeSelf());
  // The copy's hand keeps its local offset of (8, 1, 0) under the new root: -40 + 8 = -32 and -105
  // + 1 = -104, with no rotation.
  EXPECT_EQ(p->hand->transform().position(), (Vec3{-32, -104, 0}));
  EXPECT_TRUE(journal->empty()) << "the inactive hand is not woken";

  // Awake was put off while the hand was inactive. The first activation runs Awake and then
  // OnEnable at once, without an engine step.
  p->hand->setActive(true);
  EXPECT_EQ(*journal, (Journal{"hand.Awake", "hand.OnEnable"}));
  EXPECT_EQ(puppet.hand.get(), &hand) << "the template is unchanged";
}

TEST_F(SceneTest, FindByPathAndName) {
  GameObject& canvas = scene().createObject("Canvas");
  GameObject& top = scene().createObject("Top", &canvas);
  GameObject& bar = scene().createObject("hpBar", &top);
  EXPECT_EQ(scene().find("Canvas/Top/hpBar"), &bar);
  EXPECT_EQ(scene().find("hpBar"), &bar);
  EXPECT_EQ(canvas.find("Top/hpBar"), &bar);
  // A path has to name each level. The bar sits under Top, so leaving Top out finds nothing,
  // although the bare name finds it at any depth.
  EXPECT_EQ(scene().find("Canvas/hpBar"), nullptr);
  EXPECT_EQ(bar.path(), "Canvas/Top/hpBar");
}

}  // namespace
}  // namespace tempest
