// The screen manager (registry accessor sUIManager), among the objects that survive
// scene loads.
//
// Screens. `screensCreated` holds every screen of the game in drawing order: each
// screen is drawn over the ones before it, whatever order they were shown in, and
// all of them under the dialogs. The content layer's screen list fills it once at
// start-up (AddScreen); the manager knows screens only by name and tells them they
// are shown through UIScreen's hook, so it includes none of them.
//
// So far: the screens' registration and DelayAction, which the fight uses; the
// shown stack, the screen switches and the scene switches come with the menus.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class UIManager : public SingletonOf<UIManager> {
 public:
  // The screens, in drawing order (AddScreen).
  std::vector<Ref<GameObject>> screensCreated;

  // Screens draw from this canvas sorting order up, one step per screen.
  static constexpr int kFirstSortingOrder = 100;

  // Appends `screen`, a root canvas: it becomes a hidden child of this manager's
  // object and draws over every screen added before it.
  void AddScreen(GameObject& screen);
  // The first screen whose name is `name` or the member name of `id`, compared
  // trimmed and upper-cased (FormatString); nullptr when there is none.
  GameObject* FindScreen(std::string_view name) const;
  GameObject* FindScreen(ButtonID id) const { return FindScreen(enumName(id)); }

  // Runs `callback` after `time` seconds of scaled game time (frozen while the time
  // scale is 0), as a routine of this manager. The handle stops it.
  RoutineHandle DelayAction(float time, std::function<void()> callback);
};

}  // namespace tempest
