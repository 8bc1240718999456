// A scene: the objects of one loaded level (or of a template library), owned here.
//
// A live scene runs the lifecycle of its objects: Awake/OnEnable as they are
// created and activated, updates every frame. A scene that is not live (a template
// library, or a scene while its builder runs) only holds objects; making it live
// wakes everything in creation order, depth first.
//
// Engine modules keep per-scene state as extensions (the physics world is one),
// destroyed after the scene's objects.
#pragma once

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
  Scene(int buildIndex, std::string name, bool live);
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
  friend class SceneManager;
  friend class Engine;
  friend void dontDestroyOnLoad(GameObject&);
  friend GameObject& instantiateInto(const GameObject&, Scene&, GameObject*, const Vec3*, const Quat*);

  void makeLive();
  // Moves `root` and its descendants out of this scene, and into another.
  std::vector<std::unique_ptr<GameObject>> releaseTree(GameObject& root);
  void adoptTree(std::vector<std::unique_ptr<GameObject>> tree);
  // Deletes the marked objects and components; returns true if anything was removed.
  bool removeMarked();
  void destroyAll();

  int buildIndex_;
  std::string name_;
  bool live_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
};

}  // namespace tempest
