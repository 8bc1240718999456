// Scenes by build index and name, single-scene loading, kept objects, templates.
//
// Loading replaces the active scene: `loadScene` swaps at the end of the current
// frame; `loadSceneAsync` builds over later frames and swaps at the end of the frame
// in which it is ready (and allowed). On a swap the old scene's objects are disabled
// and destroyed first, then the new scene is built and woken, so two instances of a
// manager never live at once. Objects passed to dontDestroyOnLoad live in a kept
// scene that is never unloaded (they should not carry physics bodies).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/log/Contract.h"

namespace tempest {

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background load.
struct AsyncOperation {
  float progress = 0.0f;  // reaches 0.9 when built, 1 when swapped in
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // The build list: index → name and the builder that fills the scene.
  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  bool hasScene(int buildIndex) const;
  std::optional<int> buildIndexOf(const std::string& name) const;

  // The active scene. Before any load this is an empty live scene (index -1). There is
  // none while a load destroys the old one (its OnDestroy hooks must not ask).
  Scene& activeScene() {
    TEMPEST_ASSERT(active_ != nullptr, "the active scene was asked for while the old one is being unloaded");
    return *active_;
  }
  // The scene of objects kept across loads.
  Scene& keptScene() { return kept_; }
  // Kept scene first, then the active one (none while the old one is being unloaded).
  std::vector<Scene*> loadedScenes();
  bool isLoaded(int buildIndex) const { return active_ && active_->buildIndex() == buildIndex; }

  // Requests a swap at the end of this frame. Unknown scenes are logged and ignored.
  bool loadScene(int buildIndex);
  bool loadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  bool loadPending() const { return pending_.has_value(); }

  // Called by the engine at the end of each frame: advances a background load and
  // carries out a due swap. Returns true when a scene was swapped in.
  bool applyPendingLoad();
  // Unloads everything (engine shutdown).
  void unloadAll();

  // Increases whenever objects are added to or removed from any of these scenes, an
  // object's activity in the hierarchy changes, a component joins an object or a
  // scene goes live: a look-up that found nothing need not search again before it
  // changes.
  std::uint64_t changes() const { return changes_; }

  // Frames a background load takes before it is ready.
  static constexpr int kAsyncFrames = 3;

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct Pending {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;  // null for an end-of-frame load
    int framesLeft = 0;
  };
  const Entry* entry(int buildIndex) const;

  std::uint64_t changes_ = 0;
  std::vector<Entry> entries_;
  Scene kept_;
  std::unique_ptr<Scene> active_;
  std::optional<Pending> pending_;
};

// Copies `original` (with its children and components) into the active scene, or
// into `parent`'s scene under `parent`. Refs inside the copy that pointed into the
// original tree point into the copy. The copy wakes at once when active.
GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
// The general form: `position`/`rotation` (world), when given, are set before waking.
GameObject& instantiateInto(const GameObject& original, Scene& scene, GameObject* parent,
                            const Vec3* position = nullptr, const Quat* rotation = nullptr);

// Marks for destruction at the end of this frame, or after `delaySeconds` of scaled time.
void destroy(GameObject& object, double delaySeconds = 0.0);
void destroy(Component& component);
// Keeps a root object (and its children) across scene loads.
void dontDestroyOnLoad(GameObject& object);

}  // namespace tempest
