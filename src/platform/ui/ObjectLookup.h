// Finding objects the way tests and scripts name them, and asking what is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tempest {

class GameObject;

// Where short paths start (per engine, set by the game): the parents of its screens
// and dialogs, e.g. "Ref_GameObjects/UIManager".
struct ObjectLookupRoots {
  std::vector<std::string> roots;
};

// By path from a root ("Canvas/Home/btnPlay") or, without '/', by a name that no other
// object has. Searches the kept scene, then the active scene, inactive objects too.
// A path that names no object is tried as a short path "PANEL/REST": PANEL a child
// of one of the lookup roots (a screen or a dialog, its name compared
// case-insensitively), REST a path below it or, when that names nothing, a name that
// no other object under PANEL has ("settings/btnOnBgMusic").
// Null, with `error` filled, when there is none or the name is not unique.
GameObject* findObject(std::string_view pathOrName, std::string* error = nullptr);

// Active in the hierarchy, not faded out by a CanvasGroup, and (for a widget that
// draws) its graphic enabled.
bool isShown(const GameObject& object);
// A selectable (button, bar, field) on the object that can be operated now; false
// when it has none.
bool isInteractable(const GameObject& object);

}  // namespace tempest
