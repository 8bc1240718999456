// The registry through which managers find each other, and the base of game components.
//
// A manager class X derives from SingletonOf<X> (or SingletonOf<X, Base> to extend a
// manager base) and is found with X::Instance() / X::GetInstance(): the one active
// X in the loaded scenes, looked up once and cached; a cached instance whose object
// has been destroyed reads as none and the next call looks again, so the manager of
// a newly loaded scene is found without any registration step. A search that found
// none is not repeated until the scenes change (objects, activity, components) or
// another manager is made. Nothing here owns or
// creates a manager: it exists because its scene contains it.
//
// The registry is per engine: a manager joins the registry of the engine current
// when it is made, and Instance() searches the current engine's (none without an
// engine), so managers of two engines never meet.
//
// The accessors (sGame, sUserManager, ...) are declared here and defined in each
// manager's own source file, so this layer does not depend on the game folders.
// Only a folder at or above a manager's own calls its accessor: a lower folder
// reaches a manager above it through an interface of its own (InterfaceOf below).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace tempest {

class CGame;
class GamePlay;
class CameraController;
class CameraManager;
class CharacterMainManager;
class AIController;
class SelectMode;
class SelectFighter;
class WorldTournament;
class UserManager;
class Character_Store;
class Shop;
class ItemManager;
class LuckySpin;
class DailyMissionManager;
class DialogueDailyMission;
class CLoader;
class UIManager;
class DialogueManager;
class Dialogue_Profile;
class Home;
class Loading;
class SoundManager;
class Settings;
class Ref_GameObjects;
class GameServices;
class AdsKit;

class CSingleTons : public Component {
 public:
  CSingleTons();
  CSingleTons(const CSingleTons& other);
  ~CSingleTons() override;

  // Registry accessors; each is defined with its manager class.
  static CGame* sGame();
  static GamePlay* sGamePlay();
  static CameraController* sCameraController();
  static CameraManager* sCameraManager();
  static CharacterMainManager* sCharactersCamManager();
  static AIController* sAIController();
  static SelectMode* sSelectMode();
  static SelectFighter* sSelectFighter();
  static WorldTournament* sWorldTournament();
  static UserManager* sUserManager();
  static Character_Store* sCharacter_Store();
  static Shop* sShop();
  static ItemManager* sItemManager();
  static LuckySpin* sLuckySpin();
  static DailyMissionManager* sDailyMissionManager();
  static DialogueDailyMission* sDialogueDailyMission();
  static CLoader* sLoader();
  static UIManager* sUIManager();
  static DialogueManager* sDialogueManager();
  static Dialogue_Profile* sDialogue_Profile();
  static Home* sHome();
  static Loading* sLoading();
  static SoundManager* sSoundManager();
  static Settings* sSettings();
  static Ref_GameObjects* sRefObjects();
  static GameServices* sGameServices();
  static AdsKit* sAdsKit();

  // The member name of an enumeration value.
  template <class E>
  static std::string GetEnumString(E value) {
    return std::string(enumName(value));
  }
  // `text` without leading and trailing white space, upper-cased.
  static std::string FormatString(std::string_view text);

  // Searches of the loaded scenes made by Instance() in the current engine so far
  // (for tests and benchmarks).
  static std::uint64_t searchCount();

  // One engine's registry (see above).
  struct Registry;

  // --- for SingletonOf ---
  // The current engine's registry; null without an engine.
  static Registry* currentRegistry();
  // The manager of type number `type` cached in `registry`, and the lock of the
  // registry's locked look-ups.
  static Ref<CSingleTons>& cached(Registry& registry, std::size_t type);
  static std::mutex& lockOf(Registry& registry);
  // Whether a search for type number `type` found none and nothing has changed since
  // that could let one find a manager; and the note of such a search.
  static bool knownMissing(Registry& registry, std::size_t type);
  static void noteMissing(Registry& registry, std::size_t type);
  static std::size_t nextTypeNumber();

 protected:
  // The first live, active component of type X, or nullptr.
  template <class X>
  static X* findLive() {
    X* found = nullptr;
    forEachLive([&](CSingleTons& c) {
      if (!found) found = dynamic_cast<X*>(&c);
      return found != nullptr;
    });
    return found;
  }

 private:
  template <class Fn>
  static void forEachLive(Fn&& fn);
  static void forEachLiveImpl(bool (*visit)(CSingleTons&, void*), void* context);

  // The list of the registry this manager joined; it may end before the manager.
  std::weak_ptr<std::vector<CSingleTons*>> joined_;
};

template <class Fn>
void CSingleTons::forEachLive(Fn&& fn) {
  forEachLiveImpl([](CSingleTons& c, void* ctx) { return (*static_cast<Fn*>(ctx))(c); }, &fn);
}

enum class RegistryLocking { locked, lockFree };

// Instance()/GetInstance() for manager X; Base is CSingleTons or another manager base.
template <class X, class Base = CSingleTons, RegistryLocking Locking = RegistryLocking::locked>
class SingletonOf : public ComponentOf<X, Base> {
 public:
  using ComponentOf<X, Base>::ComponentOf;

  static X* Instance() {
    CSingleTons::Registry* registry = CSingleTons::currentRegistry();
    if (!registry) return nullptr;
    if constexpr (Locking == RegistryLocking::locked) {
      std::lock_guard lock(CSingleTons::lockOf(*registry));
      return lookUp(*registry);
    } else {
      return lookUp(*registry);
    }
  }
  static X* GetInstance() { return Instance(); }

 protected:
  // For a manager that names itself the instance when it is created.
  static void claimInstance(X* self) {
    if (CSingleTons::Registry* registry = CSingleTons::currentRegistry()) {
      Ref<CSingleTons>& slot = CSingleTons::cached(*registry, typeNumber());
      if (!slot) slot = self;
    }
  }
  // For a manager that takes over as the instance (the newest one wins).
  static void setInstance(X* self) {
    if (CSingleTons::Registry* registry = CSingleTons::currentRegistry())
      CSingleTons::cached(*registry, typeNumber()) = self;
  }

 private:
  static std::size_t typeNumber() {
    static const std::size_t number = CSingleTons::nextTypeNumber();
    return number;
  }
  static X* lookUp(CSingleTons::Registry& registry) {
    Ref<CSingleTons>& slot = CSingleTons::cached(registry, typeNumber());
    if (!slot) {
      if (CSingleTons::knownMissing(registry, typeNumber())) return nullptr;
      slot = CSingleTons::template findLive<X>();
      if (!slot) CSingleTons::noteMissing(registry, typeNumber());
    }
    return static_cast<X*>(slot.get());
  }
};

// An interface I that a lower folder declares (class I : public InterfaceOf<I>) and
// a manager X above it implements (class X : public SingletonOf<X>, public
// Implements<I, X>), so that the lower folder reaches the manager without including
// it. I::Find() is X::Instance(): the same instance, cache and lookup rules as the
// manager's own accessor. Before any X has been created it is null, as X::Instance()
// would be. One manager class implements each interface.
template <class I>
class InterfaceOf {
 public:
  virtual ~InterfaceOf() = default;
  static I* Find() {
    I* (*find)() = finder.load(std::memory_order_acquire);
    return find ? find() : nullptr;
  }

 private:
  template <class, class>
  friend class Implements;
  static inline std::atomic<I* (*)()> finder{nullptr};
};

template <class I, class X>
class Implements : public I {
 protected:
  // Every X (a copy too) names X::Instance as the way to I: the same value each time.
  Implements() { answer(); }
  Implements(const Implements& other) : I(other) { answer(); }

 private:
  static I* find() { return X::Instance(); }
  static void answer() { InterfaceOf<I>::finder.store(&find, std::memory_order_release); }
};

}  // namespace tempest
