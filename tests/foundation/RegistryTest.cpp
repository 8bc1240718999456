/*
 * Checks how a manager is looked up by type: the first successful lookup searches the current
 * engine's loaded scenes and later ones reuse the cached result. The tests then take away what the
 * cache relies on, by changing scenes, destroying the object or switching engines, and check that
 * no stale manager comes back. Interfaces are looked up through the manager that implements them
 * and share its cache.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "foundation/CSingleTons.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

class TestManager : public SingletonOf<TestManager> {
 public:
  // Tells instances apart: the fixture's scenes set it to their own index, so a stale manager from
  // scene 1 would read 1 after scene 2 loads.
  int generation = 0;
};

class DerivedManager : public SingletonOf<DerivedManager> {};

class LockFreeManager : public SingletonOf<LockFreeManager, CSingleTons, RegistryLocking::lockFree> {};

// A lower folder's view of a manager above it.
class Generation : public InterfaceOf<Generation> {
 public:
  virtual int Number() const = 0;
};

// Implements connects the interface to this manager, so Generation::Find() can return it without
// the caller naming the concrete type.
class ImplementingManager : public SingletonOf<ImplementingManager>, public Implements<Generation, ImplementingManager> {
 public:
  int Number() const override { return generation; }
  int generation = 0;
};

class RegistryTest : public testing::EngineTest {
 protected:
  RegistryTest() {
    engine().scenes().registerScene(1, "home", [](Scene& s) {
      s.createObject("manager").addComponent<TestManager>().generation = 1;
    });
    engine().scenes().registerScene(2, "fight", [](Scene& s) {
      s.createObject("manager").addComponent<TestManager>().generation = 2;
    });
  }
  void load(int index) {
    engine().scenes().loadScene(index);
    // One frame runs after the load request, so the tests look at the new scene and not the one
    // being left.
    engine().step();
  }
};

TEST_F(RegistryTest, AccessorIsCachedWithinAScene) {
  load(1);
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  // Read after the first lookup, which may search. The two accessors that follow must leave the
  // count unchanged.
  const auto searches = CSingleTons::searchCount();
  EXPECT_EQ(TestManager::GetInstance(), first);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(CSingleTons::searchCount(), searches) << "found once, then cached";
}

TEST_F(RegistryTest, SceneChangeGivesTheNewInstance) {
  load(1);
  ASSERT_EQ(TestManager::Instance()->generation, 1);
  load(2);
  ASSERT_NE(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance()->generation, 2);
}

TEST_F(RegistryTest, AbsentOrInactiveOrTemplateManagerIsNone) {
  EXPECT_EQ(TestManager::Instance(), nullptr);
  GameObject& holder = scene().createObject("holder");
  // Deactivated before the manager is added, so the manager is at no moment active and findable.
  holder.setActive(false);
  holder.addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), nullptr) << "inactive objects are not searched";

  Scene templates(-1, "templates", false);
  templates.createObject("t").addComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), nullptr) << "templates are not in a loaded scene";

  // The lookups above found nothing, and that result must not be cached, or the manager would stay
  // hidden once its object is active.
  holder.setActive(true);
  EXPECT_NE(TestManager::Instance(), nullptr);
}

TEST_F(RegistryTest, DestroyedManagerReadsAsNoneAndTypesDoNotMix) {
  GameObject& o = scene().createObject("o");
  o.addComponent<DerivedManager>();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_NE(DerivedManager::Instance(), nullptr);
  EXPECT_EQ(LockFreeManager::Instance(), nullptr);
  destroy(o);
  // The destroyed object is gone by the end of this frame, and the accessor must then give null,
  // not the old pointer.
  engine().step();
  EXPECT_EQ(DerivedManager::Instance(), nullptr);
}

TEST_F(RegistryTest, KeptManagerSurvivesLoads) {
  GameObject& root = scene().createObject("root");
  root.addComponent<LockFreeManager>();
  // Keeps the object through both scene loads, so the accessor must return the same pointer
  // afterwards.
  dontDestroyOnLoad(root);
  LockFreeManager* kept = LockFreeManager::Instance();
  ASSERT_NE(kept, nullptr);
  load(1);
  load(2);
  EXPECT_EQ(LockFreeManager::Instance(), kept);
}

TEST_F(RegistryTest, AnInterfaceIsFoundAsItsManagerIs) {
  EXPECT_EQ(Generation::Find(), nullptr);
  engine().scenes().registerScene(3, "third", [](Scene& s) {
    s.createObject("manager").addComponent<ImplementingManager>().generation = 3;
  });
  engine().scenes().registerScene(4, "fourth", [](Scene& s) {
    s.createObject("manager").addComponent<ImplementingManager>().generation = 4;
  });
  load(3);
  ASSERT_NE(Generation::Find(), nullptr);
  EXPECT_EQ(Generation::Find(), ImplementingManager::Instance());
  EXPECT_EQ(Generation::Find()->Number(), 3);
  load(4);
  ASSERT_NE(Generation::Find(), nullptr);
  EXPECT_EQ(Generation::Find()->Number(), 4) << "the new scene's manager";
  // A fresh search would skip an inactive object. Finding it here shows that the cached entry is
  // used, and that it lasts until the manager is destroyed.
  ImplementingManager::Instance()->gameObject().setActive(false);
  EXPECT_EQ(Generation::Find(), ImplementingManager::Instance()) << "the same cache as the manager's accessor";
  destroy(ImplementingManager::Instance()->gameObject());
  engine().step();
  EXPECT_EQ(Generation::Find(), nullptr);
}

// Each engine has its own registry: a manager is found only while its engine is
// current, and a search in one engine neither finds nor caches the other's.
TEST_F(RegistryTest, ManagersOfTwoEnginesNeverMeet) {
  TestManager& ours = scene().createObject("ours").addComponent<TestManager>();
  ours.generation = 1;
  ASSERT_EQ(TestManager::Instance(), &ours);

  Engine other;
  TestManager* theirs = nullptr;
  {
    // Makes the other engine current for this block only. Our manager is already cached at this
    // point, so the null below shows that the cache belongs to the engine too.
    const Engine::Scope use(other);
    EXPECT_EQ(TestManager::Instance(), nullptr) << "our manager is not theirs";
    theirs = &other.scenes().activeScene().createObject("theirs").addComponent<TestManager>();
    theirs->generation = 2;
    EXPECT_EQ(TestManager::Instance(), theirs);
    EXPECT_EQ(LockFreeManager::Instance(), nullptr);
  }
  EXPECT_EQ(TestManager::Instance(), &ours);
  // Stepped while our engine is current; the other engine's manager must still be found once that
  // engine is current again.
  other.step();
  {
    const Engine::Scope use(other);
    EXPECT_EQ(TestManager::Instance(), theirs);
  }
}

}  // namespace
}  // namespace tempest
