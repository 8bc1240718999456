// A scene: the objects of one loaded level (or of a template library), owned here.
//
// A live scene runs the lifecycle of its objects: Awake/OnEnable as they are
// created and activated, updates every frame. A scene that is not live (a template
// library, or a scene while its builder runs) only holds objects; making it live
// wakes everything in creation order, depth first.
//
// Engine modules keep per-scene state as extensions (the physics world is one),
// destroyed after the scene's objects.
//
// The engine's frame loop reads the scene through a run list: the objects active in
// the hierarchy and not marked for destruction, in scene order. A change counter
// tells the loop when objects were added, removed or changed activity, so the list
// is only rebuilt after such a change, and a loop that sees a change under way goes
// on as a plain scan of the objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace tempest {

class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
};

class Scene {
 public:
  // `worldChanges`, when given, counts the changes of this scene along with those of
  // the other scenes of its manager (SceneManager::changes).
  Scene(int buildIndex, std::string name, bool live, std::uint64_t* worldChanges = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLive() const { return live_; }

  // A new active object at the origin, a root or a child of `parent` (which must
  // belong to this scene).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;
  // Path from a root ("Canvas/Top/hpBar"), or the first object with that name when
  // the path has no '/'.
  GameObject* find(std::string_view path) const;

  template <class T>
  T& extension() {
    auto& slot = extensions_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* findExtension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Engine;
  friend void dontDestroyOnLoad(GameObject&);
  friend void destroy(GameObject&, double);
  friend void destroy(Component&);
  friend GameObject& instantiateInto(const GameObject&, Scene&, GameObject*, const Vec3*, const Quat*);

  void makeLive();
  // Moves `root` and its descendants out of this scene, and into another.
  std::vector<std::unique_ptr<GameObject>> releaseTree(GameObject& root);
  void adoptTree(std::vector<std::unique_ptr<GameObject>> tree);
  // Deletes the marked objects and components; returns true if anything was removed.
  // Does nothing unless something was marked since the last pass.
  bool removeMarked();
  void destroyAll();
  // An object or component of this scene was marked for destruction.
  void noteMarked() { marked_ = true; }
  // Objects were added or removed, or one changed activity in the hierarchy.
  void noteChange() {
    ++changes_;
    runListStale_ = true;
    noteWorldChange();
  }
  // A component joined an object of this scene (what managers can be found changed).
  void noteWorldChange() {
    if (worldChanges_) ++*worldChanges_;
  }

  struct RunEntry {
    GameObject* object;
    std::size_t index;  // in objects()
  };
  // The objects active in the hierarchy and not marked, in scene order; valid while
  // changes() stays the same.
  const std::vector<RunEntry>& runList();
  std::uint64_t changes() const { return changes_; }

  int buildIndex_;
  std::string name_;
  bool live_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool marked_ = false;
  std::uint64_t changes_ = 0;
  std::uint64_t* worldChanges_;
  bool runListStale_ = true;
  std::vector<RunEntry> runList_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
};

}  // namespace tempest
