// Several engines in one process: which one is current, and state that hangs off
// each of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

namespace tempest {
namespace {

// Notes the engine current in its hooks and in a routine, and the frame it saw.
class EngineProbe : public ComponentOf<EngineProbe> {
 public:
  Engine* inUpdate = nullptr;
  Engine* inRoutine = nullptr;
  std::int64_t routineFrame = -1;

  void Start() override { startCoroutine(AfterAFrame()); }
  void Update() override { inUpdate = &Engine::current(); }

 private:
  Routine AfterAFrame() {
    co_await NextFrame();
    inRoutine = &Engine::current();
    routineFrame = Time::frameCount();
  }
};

EngineProbe& addProbe(Engine& engine) {
  const Engine::Scope use(engine);
  return engine.scenes().activeScene().createObject("probe").addComponent<EngineProbe>();
}

TEST(EngineCurrent, TheFirstEngineOfAThreadStaysCurrentAndEveryEngineIsCurrentWhileItRuns) {
  ASSERT_FALSE(Engine::exists());
  {
    Engine first;
    EXPECT_EQ(&Engine::current(), &first);
    Engine second;
    EXPECT_EQ(&Engine::current(), &first) << "a second engine does not take the thread over";
    EngineProbe& inFirst = addProbe(first);
    EngineProbe& inSecond = addProbe(second);

    // Stepped in turn, the second twice as often: each runs its own hooks, routines
    // and clock.
    for (int frame = 0; frame < 3; ++frame) {
      second.step();
      second.step();
      first.step();
      EXPECT_EQ(&Engine::current(), &first) << "restored after the second's step";
    }
    EXPECT_EQ(inFirst.inUpdate, &first);
    EXPECT_EQ(inSecond.inUpdate, &second);
    EXPECT_EQ(inFirst.inRoutine, &first);
    EXPECT_EQ(inSecond.inRoutine, &second);
    EXPECT_EQ(inFirst.routineFrame, 2);
    EXPECT_EQ(inSecond.routineFrame, 2);
    EXPECT_EQ(second.time().frameCount(), 6);

    {
      const Engine::Scope use(second);
      EXPECT_EQ(&Engine::current(), &second);
      {
        const Engine::Scope back(first);
        EXPECT_EQ(&Engine::current(), &first);
      }
      EXPECT_EQ(&Engine::current(), &second) << "scopes nest";
    }
    EXPECT_EQ(&Engine::current(), &first);
  }
  EXPECT_FALSE(Engine::exists()) << "the thread's engine is gone";

  // Once the first is gone, a later engine is the thread's.
  Engine later;
  EXPECT_EQ(&Engine::current(), &later);
}

TEST(EngineCurrent, EachThreadHasItsOwn) {
  Engine here;
  Engine* seenThere = nullptr;
  bool noneThereAtFirst = false;
  std::thread there([&] {
    noneThereAtFirst = !Engine::exists();
    Engine own;
    own.stepFrames(3);
    seenThere = &Engine::current();
    EXPECT_EQ(seenThere, &own);
  });
  here.step();
  there.join();
  EXPECT_TRUE(noneThereAtFirst);
  EXPECT_NE(seenThere, &here);
  EXPECT_EQ(&Engine::current(), &here);
}

TEST(EngineCurrentDeathTest, WithoutAnEngineItStopsAndSaysSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_FALSE(Engine::exists());
  EXPECT_DEATH(Engine::current(), "Engine::current\\(\\) was called on a thread with no engine");
}

struct Counter {
  int value = 0;
};

// Notes its destruction, and what its engine's other slot held at the time.
struct Witness {
  std::shared_ptr<std::vector<std::string>> journal;
  std::string name;
  ~Witness() {
    if (journal) journal->push_back(name);
  }
};
struct OtherWitness : Witness {};

// Reads its engine's state when it is destroyed.
class StateReader : public ComponentOf<StateReader> {
 public:
  std::shared_ptr<std::vector<std::string>> journal;
  void OnDestroy() override {
    journal->push_back("component sees " + std::to_string(Engine::current().state<Counter>().value));
  }
};

TEST(EngineState, SlotsArePerEngineMadeOnFirstUseAndDestroyedAfterTheScenesNewestFirst) {
  auto journal = std::make_shared<std::vector<std::string>>();
  {
    Engine a;
    Engine b;
    a.state<Counter>().value = 3;
    EXPECT_EQ(&a.state<Counter>(), &a.state<Counter>());
    EXPECT_EQ(b.state<Counter>().value, 0) << "another engine has its own";

    a.state<Witness>().journal = journal;
    a.state<Witness>().name = "older slot";
    a.state<OtherWitness>().journal = journal;
    a.state<OtherWitness>().name = "newer slot";
    a.scenes().activeScene().createObject("reader").addComponent<StateReader>().journal = journal;
  }
  EXPECT_EQ(*journal, (std::vector<std::string>{"component sees 3", "newer slot", "older slot"}));
}

TEST(EngineState, ObjectsAreCountedWithinTheirEngine) {
  // The local ids of objects made in one engine alone...
  std::vector<std::uint64_t> alone;
  {
    Engine c;
    for (int i = 0; i < 3; ++i) alone.push_back(c.localId(c.scenes().activeScene().createObject("o")));
  }
  // ...are those of the same objects made while another engine makes its own.
  Engine a;
  Engine b;
  std::vector<std::uint64_t> inA, inB;
  for (int i = 0; i < 3; ++i) {
    inA.push_back(a.localId(a.scenes().activeScene().createObject("o")));
    const Engine::Scope use(b);
    inB.push_back(b.localId(b.scenes().activeScene().createObject("o")));
  }
  EXPECT_EQ(inA, alone);
  EXPECT_EQ(inB, alone);
}

}  // namespace
}  // namespace tempest
