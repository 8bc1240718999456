/*
 * Builds a JSON picture of the engine and writes it to a file. dumpState() records time, clock and
 * the loaded scenes, and describeObject() walks each root object down through its children. Every
 * component describes itself through a JsonStateWriter, which turns its calls into entries of that
 * component's JSON object. Keys keep the order in which they are written.
 */
#include "platform/automation/StateDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/FileWriter.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/Selectable.h"

namespace tempest {

namespace {

using Json = nlohmann::ordered_json;

// The stack holds the open containers, innermost last, and writes go to the last one. Pointers
// into the parents stay valid because a parent gets no new entry while a child of it is open.
class JsonStateWriter : public StateWriter {
 public:
  explicit JsonStateWriter(Json& root) { stack_.push_back(&root); }
  void writeBool(std::string_view key, bool v) override { put(key, v); }
  void writeInt(std::string_view key, std::int64_t v) override { put(key, v); }
  void writeNumber(std::string_view key, double v) override { put(key, v); }
  void writeText(std::string_view key, std::string_view v) override { put(key, std::string(v)); }
  void beginObject(std::string_view key) override { open(key, Json::object()); }
  void endObject() override { close(); }
  void beginArray(std::string_view key) override { open(key, Json::array()); }
  void endArray() override { close(); }

 private:
  // Inside an array the key is ignored and a new element is appended; in an object an existing key
  // is reused, so a second write replaces the first.
  Json& slot(std::string_view key) {
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(nullptr);
      return top.back();
    }
    return top[std::string(key)];
  }
  void put(std::string_view key, Json v) { slot(key) = std::move(v); }
  void open(std::string_view key, Json v) {
    Json& s = slot(key);
    s = std::move(v);
    stack_.push_back(&s);
  }
  void close() {
    // The root is never popped, so a surplus end call leaves later writes going to the root.
    if (stack_.size() > 1) stack_.pop_back();
  }
  std::vector<Json*> stack_;
};

std::string typeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence free as the deleter; if it fails, the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Searching back from the '<' ignores namespaces in template arguments:
  // "tempest::Foo<tempest::Bar>" becomes "Foo<tempest::Bar>". Without a '<' the search starts at
  // the end of the name.
  const auto template_ = name.find('<');
  const auto colon = name.rfind("::", template_);
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// Rounds to 5 significant decimals so dumps stay readable and stable.
double tidy(double v) { return std::round(v * 1e5) / 1e5; }

Json describeObject(const GameObject& o) {
  Json j;
  j["name"] = o.name();
  j["path"] = o.path();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  const Vec3 p = o.transform().position();
  j["position"] = {tidy(p.x), tidy(p.y), tidy(p.z)};
  j["visible"] = isShown(o);
  // The key is present only on objects with a Selectable, so its absence differs from false.
  if (o.getComponent<Selectable>()) j["interactable"] = isInteractable(o);
  Json components = Json::array();
  for (const auto& c : o.components()) {
    Json cj;
    cj["type"] = typeName(*c);
    cj["enabled"] = c->enabled();
    // The writer refers to cj, so cj is moved into the array only after describe() has finished.
    JsonStateWriter writer(cj);
    c->describe(writer);
    components.push_back(std::move(cj));
  }
  j["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* t : o.transform().children()) children.push_back(describeObject(t->gameObject()));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

std::string dumpState(Engine& engine) {
  Json root;
  root["frame"] = engine.time().frameCount();
  root["time"] = tidy(engine.time().time());
  root["unscaledTime"] = tidy(engine.time().unscaledTime());
  root["timeScale"] = engine.time().timeScale();
  // The local clock, as text and as the ticks the game stores.
  const Ticks now = engine.clock().now();
  root["clock"] = Clock::dateTimeTextOf(now);
  // Written as text because JSON readers that hold numbers as doubles lose digits above 2^53.
  root["clockTicks"] = std::to_string(now);
  // Without a render or audio system the matching key is left out.
  if (RenderSystem* r = engine.system<RenderSystem>()) root["screen"] = {r->width(), r->height()};
  if (AudioSystem* audio = engine.system<AudioSystem>()) root["masterVolume"] = tidy(audio->masterVolume());
  Json scenes = Json::array();
  for (Scene* scene : engine.scenes().loadedScenes()) {
    Json s;
    s["name"] = scene->name();
    s["buildIndex"] = scene->buildIndex();
    Json objects = Json::array();
    // Root objects already being destroyed are skipped.
    for (GameObject* o : scene->rootObjects())
      if (!o->isDestroying()) objects.push_back(describeObject(*o));
    s["objects"] = std::move(objects);
    scenes.push_back(std::move(s));
  }
  root["scenes"] = std::move(scenes);
  return root.dump(2);
}

// `error` may be null; when given, it is changed only on failure.
bool writeStateDump(Engine& engine, const std::string& path, std::string* error) {
  const StorageStatus written = writeFileReplacing(path, dumpState(engine) + '\n', "the state dump");
  if (!written && error) *error = written.error();
  return written.ok();
}

}  // namespace tempest
