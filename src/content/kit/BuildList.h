// The shape of the screen list and the dialog list: scene objects built in order,
// each named by the member name of its id and handed to its manager.
//
//   constexpr BuildEntry<ButtonID> kScreens[] = {{ButtonID::home, &BuildHomeScreen}, ...};
//   buildAll<ButtonID>(scene, kScreens, [&](GameObject& o) { ui.AddScreen(o); });
//
// The order of a list is its drawing order: an object later in it is drawn over the
// ones before.
#pragma once

#include <span>
#include <string>

#include "foundation/Enums.h"
#include "platform/core/GameObject.h"

namespace tempest {

class Scene;

template <class Id>
struct BuildEntry {
  Id id;
  GameObject& (*build)(Scene& scene);  // the object's root canvas, built in `scene`
};

template <class Id, class Add>
void buildAll(Scene& scene, std::span<const BuildEntry<Id>> list, Add&& add) {
  for (const BuildEntry<Id>& entry : list) {
    GameObject& object = entry.build(scene);
    object.setName(std::string(enumName(entry.id)));
    add(object);
  }
}

}  // namespace tempest
