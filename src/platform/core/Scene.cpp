/*
 * Holds a scene's objects in one flat list that owns them, while the transforms hold the
 * hierarchy. Destruction has two stages: objects and components are first only marked, then
 * removeMarked widens the marks to whole subtrees, runs the hooks, unlinks and frees. Changes to
 * the list end in noteChange, which makes runList rebuild on its next call. releaseTree and
 * adoptTree work as a pair to pass ownership of a tree between scenes.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/EngineContext.h"

namespace tempest {

namespace {

// A parent comes before its descendants: A with children B and C, and D under B, gives A, B, D, C.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectTree(child->gameObject(), out);
}

}  // namespace

Scene::Scene(int buildIndex, std::string name, bool live, std::uint64_t* worldChanges)
    : buildIndex_(buildIndex), name_(std::move(name)), live_(live), worldChanges_(worldChanges) {}

Scene::~Scene() {
  destroyAll();
  extensions_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  // Growing the list moves the owning pointers, not the objects, so `object` stays valid.
  objects_.push_back(std::move(owned));
  noteChange();
  if (parent) object.transform_.setParent(&parent->transform_, false);
  // A new object has no components yet: nothing to wake.
  return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent() && !o->destroyPending_) roots.push_back(o.get());
  return roots;
}

// "Canvas/Top/hpBar" looks for "Top/hpBar" under each root named "Canvas", so a root without a
// match does not end the search. A plain name matches at any depth, inactive objects included.
GameObject* Scene::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : objects_)
      if (o->name() == path && !o->destroyPending_) return o.get();
    return nullptr;
  }
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_)
    if (!o->parent() && o->name() == rootName && !o->destroyPending_)
      if (GameObject* found = o->find(path.substr(slash + 1))) return found;
  return nullptr;
}

void Scene::makeLive() {
  if (live_) return;
  live_ = true;
  noteWorldChange();
  // rootObjects returns its own vector, so objects created by a hook do not disturb this loop.
  for (GameObject* root : rootObjects()) root->refreshLifecycle();
}

// The result follows the order of objects_, not of the tree. The objects still point at this scene
// until adoptTree sets scene_.
std::vector<std::unique_ptr<GameObject>> Scene::releaseTree(GameObject& root) {
  std::vector<GameObject*> members;
  collectTree(root, members);
  std::unordered_set<GameObject*> set(members.begin(), members.end());
  std::vector<std::unique_ptr<GameObject>> released;
  for (auto& o : objects_)
    if (set.count(o.get())) released.push_back(std::move(o));
  std::erase(objects_, nullptr);
  noteChange();
  return released;
}

void Scene::adoptTree(std::vector<std::unique_ptr<GameObject>> tree) {
  for (auto& o : tree) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
  }
  noteChange();
  marked_ = true;  // the tree may carry marks made in its old scene
}

const std::vector<Scene::RunEntry>& Scene::runList() {
  if (runListStale_) {
    runList_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      // The index is the place in objects_, not in the run list, so skipped objects leave gaps in
      // the numbers.
      GameObject* o = objects_[i].get();
      if (!o->destroyPending_ && o->activeInHierarchy()) runList_.push_back({o, i});
    }
    runListStale_ = false;
  }
  return runList_;
}

bool Scene::removeMarked() {
  if (!marked_) return false;
  marked_ = false;  // marks made by the hooks below call for another pass
  // Marked objects take their whole subtree with them.
  std::vector<GameObject*> doomed;
  // A marked child of a marked parent is collected twice. doomedSet holds it once, and destroyed_
  // keeps its components from a second OnDestroy.
  for (const auto& o : objects_)
    if (o->destroyPending_) collectTree(*o, doomed);
  std::unordered_set<GameObject*> doomedSet(doomed.begin(), doomed.end());
  bool removedComponent = false;

  // Lifecycle first, while everything still exists: OnDisable, then OnDestroy.
  if (live_) {
    for (GameObject* o : doomed) {
      o->destroyPending_ = true;
      o->deactivateLifecycle();
    }
    for (GameObject* o : doomed)
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->destroyed_) {
          // Set before the hook, so a nested pass cannot call OnDestroy again. A component that
          // never awoke gets no OnDestroy.
          c->destroyed_ = true;
          if (c->awoken_) c->OnDestroy();
        }
      }
  }

  // Single components marked on surviving objects.
  for (const auto& o : objects_) {
    if (doomedSet.count(o.get())) continue;
    auto& comps = o->components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->destroyPending_ || c->destroyed_) continue;
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
      if (EngineContext::exists()) EngineContext::current().stopRoutinesOf(*c);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
    const auto before = comps.size();
    // Erased only after the loop, so the indices above stay in step while hooks run.
    std::erase_if(comps, [](const auto& c) { return c->destroyed_; });
    removedComponent = removedComponent || comps.size() != before;
  }

  if (doomed.empty()) return removedComponent;
  // Unlink the doomed transforms so that deletion order does not matter.
  for (GameObject* o : doomed) {
    // Only the top of a doomed tree can have a surviving parent, whose child list would otherwise
    // keep a dangling pointer.
    if (o->transform_.parent_ && !doomedSet.count(o->parent())) o->transform_.detachFromParent();
  }
  for (GameObject* o : doomed) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  // Ownership moves out and objects_ is compacted before anything is freed, so destructors that
  // look at the list no longer meet the dying objects.
  std::vector<std::unique_ptr<GameObject>> dying;
  for (auto& o : objects_)
    if (doomedSet.count(o.get())) dying.push_back(std::move(o));
  std::erase(objects_, nullptr);
  noteChange();
  dying.clear();
  return true;
}

void Scene::destroyAll() {
  for (const auto& o : objects_) o->destroyPending_ = true;
  if (!objects_.empty()) {
    marked_ = true;
    removeMarked();
  }
  // Also frees objects that hooks created during the pass above, as those were not marked.
  objects_.clear();
  noteChange();
}

}  // namespace tempest
