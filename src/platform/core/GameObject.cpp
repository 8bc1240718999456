/*
 * Keeps an object's cached activity, its place in the tree and its components' lifecycle in step.
 * A change of flag or parent first updates the cached activity, then walks the subtree to call the
 * hooks; that order matters because refreshLifecycle tests the cache. The walks tolerate hooks
 * that add components, move children or deactivate the object midway.
 */
#include "platform/core/GameObject.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"

namespace tempest {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  components_.clear();
}

// Works the answer out from the flags alone, as a check on the cached value.
bool GameObject::computeActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::updateActivity(bool whole) {
  const GameObject* up = parent();
  // Trusts the parent's cached value, so parents must be updated before children. With the parent
  // inactive, a child whose own flag is true still gets false.
  const bool active = activeSelf_ && (!up || up->activeInHierarchy_);
  if (active != activeInHierarchy_) {
    activeInHierarchy_ = active;
    scene_->noteChange();
  } else if (!whole) {
    return;  // the descendants' activity follows from this one's: unchanged
  }
  for (Transform* child : transform_.children()) child->gameObject().updateActivity(whole);
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // Taken before the move, to tell below whether the new parent changed the activity.
  const bool wasActive = activeInHierarchy();
  if (parent && parent->scene_ != scene_) {
    parent->scene_->adoptTree(scene_->releaseTree(*this));
  }
  transform_.setParent(parent ? &parent->transform_ : nullptr, keepWorld);
  if (scene_->isLive() && wasActive != activeInHierarchy()) {
    if (wasActive) deactivateLifecycle();
    else refreshLifecycle();
  }
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  updateActivity();
  // Under an inactive parent the own flag changes but the activity does not, so no hook runs.
  if (!scene_->isLive() || wasActive == activeInHierarchy()) return;
  if (active) refreshLifecycle();
  else deactivateLifecycle();
}

// An empty path yields this object. For "a/b" the first child named "a" is taken and "b" is sought
// below it; a second "a" is not tried if that fails. Objects marked for destruction are passed
// over.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (Transform* child : current->transform_.children())
      if (child->gameObject().name_ == step && !child->gameObject().destroyPending_) {
        next = &child->gameObject();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

// Starts with the root's own name, which find() does not expect: "root/a" is found from the root
// as "a".
std::string GameObject::path() const {
  return parent() ? parent()->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  if (component->destroyPending_) scene_->noteMarked();
  scene_->noteWorldChange();
  // The reference outlives the move: the vector holds pointers, so growing it does not move the
  // component.
  Component& c = *component;
  components_.push_back(std::move(component));
  if (scene_->isLive() && activeInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled or destroyed the component, deactivated the object, or already led
    // to OnEnable through a nested call, so everything is tested again.
    if (c.enabled_ && !c.destroyed_ && !c.enableNotified_ && &c.gameObject() == this &&
        activeInHierarchy()) {
      c.enableNotified_ = true;
      EngineContext::current().queueStart(c);
      c.OnEnable();
    }
  }
}

void GameObject::refreshLifecycle() {
  if (!activeInHierarchy() || destroyPending_) return;
  // Index loops: hooks may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
      if (!activeInHierarchy()) return;  // Awake deactivated us
    }
    if (c->enabled_ && !c->enableNotified_) {
      c->enableNotified_ = true;
      EngineContext::current().queueStart(*c);
      c->OnEnable();
      if (!activeInHierarchy()) return;
    }
  }
  // Copied because hooks may re-parent or add children during the walk.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().refreshLifecycle();
}

void GameObject::deactivateLifecycle() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Components that never got OnEnable are skipped here, but their routines are stopped all the
    // same, since a disabled component can have some running.
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
    if (EngineContext::exists()) EngineContext::current().stopRoutinesOf(*c);
  }
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().deactivateLifecycle();
}

void GameObject::sendMessage(std::string_view name, const MessageArgs& args) {
  if (destroyPending_) return;
  // Neither the object's activity nor enabled_ is tested, so inactive objects and disabled
  // components receive messages too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_ && c->handlesMessage(name)) c->receiveMessage(name, args);
  }
}

}  // namespace tempest
