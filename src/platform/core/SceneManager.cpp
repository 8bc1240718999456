/*
 * Manages one kept scene and one replaceable active scene, and provides the calls that clone, mark
 * and keep objects. A load request only fills pending_; applyPendingLoad later tears down the old
 * scene, builds the new one and wakes it. Cloning goes in fixed stages: objects, component copies,
 * references, attachment, then activation. Both scenes count their changes into the same changes_.
 */
#include "platform/core/SceneManager.h"

#include <functional>

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

namespace tempest {

// changes_ is declared before both scenes, so it exists before they take its address and outlives
// them.
SceneManager::SceneManager()
    : kept_(-1, "DontDestroyOnLoad", true, &changes_), active_(std::make_unique<Scene>(-1, "", true, &changes_)) {}

SceneManager::~SceneManager() { unloadAll(); }

// Registering an index again replaces its entry. Names are not checked for duplicates;
// buildIndexOf returns the first match in the list.
void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
  entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

// The pointer leads into entries_ and holds only until the next registerScene.
const SceneManager::Entry* SceneManager::entry(int buildIndex) const {
  for (const Entry& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

bool SceneManager::hasScene(int buildIndex) const { return entry(buildIndex) != nullptr; }

std::optional<int> SceneManager::buildIndexOf(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.buildIndex;
  return std::nullopt;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  if (!active_) return {&kept_};
  return {&kept_, active_.get()};
}

bool SceneManager::loadScene(int buildIndex) {
  if (!hasScene(buildIndex)) {
    Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  // There is one pending slot, so a later request replaces an earlier one, background loads
  // included.
  pending_ = Pending{buildIndex, nullptr, 0};
  return true;
}

bool SceneManager::loadScene(const std::string& name) {
  const auto index = buildIndexOf(name);
  if (!index) {
    Log::error("Scene '" + name + "' is not in the build");
    return false;
  }
  return loadScene(*index);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!hasScene(buildIndex)) {
    Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    // The caller gets a non-null operation here too, but its isDone stays false, and a load
    // already pending is left alone.
    return operation;
  }
  pending_ = Pending{buildIndex, operation, kAsyncFrames};
  return operation;
}

bool SceneManager::applyPendingLoad() {
  if (!pending_) return false;
  Pending& p = *pending_;
  if (p.operation) {
    if (p.framesLeft > 0) {
      --p.framesLeft;
      // With kAsyncFrames at 3, three calls report 0.3, 0.6 and 0.9; the fourth is the first that
      // can swap.
      p.operation->progress = 0.9f * static_cast<float>(kAsyncFrames - p.framesLeft) / kAsyncFrames;
      return false;
    }
    // The load stays pending at 0.9 and is tried again on each call until activation is allowed.
    if (!p.operation->allowSceneActivation) return false;
  }
  const Entry* e = entry(p.buildIndex);
  std::shared_ptr<AsyncOperation> operation = p.operation;
  // Cleared before hooks and the builder run, so a load they request is kept for a later call. The
  // operation is copied out first because `p` refers into pending_.
  pending_.reset();
  if (!e) return false;

  if (EngineContext::exists()) EngineContext::current().notifySceneUnloading(*active_);
  // A separate step from the assignment below, which alone would construct the new scene before
  // destroying the old one.
  active_.reset();  // disables and destroys every object of the old scene
  // Created not live, so the builder can finish the whole hierarchy before makeLive runs the first
  // hook.
  active_ = std::make_unique<Scene>(e->buildIndex, e->name, false, &changes_);
  if (e->builder) e->builder(*active_);
  active_->makeLive();
  if (operation) {
    operation->progress = 1.0f;
    operation->isDone = true;
  }
  Log::info("Scene loaded: " + e->name);
  return true;
}

void SceneManager::unloadAll() {
  if (active_) {
    if (EngineContext::exists()) EngineContext::current().notifySceneUnloading(*active_);
    // The scene is emptied but not deleted, so activeScene still works afterwards and the
    // destructor's second call finds no objects left.
    active_->destroyAll();
  }
  kept_.destroyAll();
}

namespace {

// Records each original with its copy, parents first, for the later stages. Local values are
// copied, so the world pose follows the new parent. Children marked for destruction are left out.
GameObject& copyTree(const GameObject& original, Scene& scene, GameObject* parent,
                     detail::CloneContext& ctx,
                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  GameObject& copy = scene.createObject(original.name(), parent);
  copy.setTag(original.tag());
  copy.setLayer(original.layer());
  copy.transform().setLocalPosition(original.transform().localPosition());
  copy.transform().setLocalRotation(original.transform().localRotation());
  copy.transform().setLocalScale(original.transform().localScale());
  ctx.copies[&original] = &copy;
  pairs.emplace_back(&original, &copy);
  for (Transform* child : original.transform().children())
    if (!child->gameObject().isDestroying())
      copyTree(child->gameObject(), scene, &copy, ctx, pairs);
  return copy;
}

}  // namespace

GameObject& instantiateInto(const GameObject& original, Scene& scene, GameObject* parent,
                            const Vec3* position, const Quat* rotation) {
  detail::CloneContext ctx;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // Objects first (inactive copies wake nothing), then components, then re-aim Refs.
  GameObject& root = copyTree(original, scene, parent, ctx, pairs);
  const bool rootActive = original.activeSelf();
  // The root stays off while the other copies take their own flags, so nothing below it is active
  // in the hierarchy yet.
  root.activeSelf_ = false;
  for (auto& [from, to] : pairs)
    if (to != &root) to->activeSelf_ = from->activeSelf();
  root.updateActivity(true);
  // Saved so that an instantiate call nested inside a clone() gives the outer context back.
  detail::CloneContext* previous = detail::CloneContext::current();
  detail::CloneContext::current() = &ctx;
  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> clones;
  for (auto& [from, to] : pairs)
    for (const auto& c : from->components())
      if (!c->destroyed_ && !c->destroyPending_) {
        auto copy = c->clone();
        ctx.copies[c.get()] = copy.get();
        clones.emplace_back(to, std::move(copy));
      }
  detail::CloneContext::current() = previous;
  // Runs once every component has its copy in ctx.copies, so a reference to a component cloned
  // later, such as from the root to a child, can be resolved.
  for (auto& fix : ctx.fixups) fix();
  for (auto& [to, copy] : clones) to->attach(std::move(copy));  // root inactive: no hooks yet
  if (position) root.transform().setPosition(*position);
  if (rotation) root.transform().setRotation(*rotation);
  root.setActive(rootActive);  // wakes the whole copy in a live scene
  return root;
}

GameObject& instantiate(const GameObject& original, GameObject* parent) {
  // A parent decides the scene, so a copy made under a kept object is kept too.
  Scene& scene = parent ? parent->scene() : EngineContext::current().scenes().activeScene();
  return instantiateInto(original, scene, parent);
}

GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  Scene& scene = parent ? parent->scene() : EngineContext::current().scenes().activeScene();
  return instantiateInto(original, scene, parent, &position, &rotation);
}

void destroy(GameObject& object, double delaySeconds) {
  // A zero or negative delay marks at once.
  if (delaySeconds > 0.0) {
    EngineContext::current().destroyLater(object, delaySeconds);
    return;
  }
  object.destroyPending_ = true;
  object.scene().noteMarked();
}

void destroy(Component& component) {
  component.destroyPending_ = true;
  // A component without an owner has no scene to notify and is only marked.
  if (GameObject* owner = component.gameObjectPtr()) owner->scene().noteMarked();
}

void dontDestroyOnLoad(GameObject& object) {
  Scene& kept = EngineContext::current().scenes().keptScene();
  if (&object.scene() == &kept) return;
  // Detached first, or the old parent would still list this object and destroying that parent
  // would collect it too.
  if (object.parent()) object.setParent(nullptr, true);
  kept.adoptTree(object.scene().releaseTree(object));
}

}  // namespace tempest
