// The menu fighter displays (scene data of CharacterMainManager): for every fighter,
// and for the random card ("randomchar", a dark silhouette), a posed model hovering
// in its idle pose and a camera that films it into a picture named after the fighter
// (kDisplayWidth × kDisplayHeight texels, transparent around the figure). Screens show
// that picture in an image; a display is filmed only while it is switched on, and all
// are built switched off.
//
// The displays stand far from the menu and fight worlds (x from kDisplaysX on, one
// every kDisplayGap units), so no other camera sees them and none of them sees
// another. A model is built facing +x (toward the middle of a screen when shown on the
// left); turned about y it faces -x.
#pragma once

namespace tempest {

class CharacterMainManager;
class GameObject;
class Scene;

inline constexpr int kDisplayWidth = 300;
inline constexpr int kDisplayHeight = 400;
inline constexpr float kDisplaysX = 20000.0f;
inline constexpr float kDisplayGap = 100.0f;

// Creates the manager ("CharacterDisplays") with its displays under `parent`, or as a
// root of `scene` when `parent` is null.
CharacterMainManager& BuildMenuFighterDisplays(Scene& scene, GameObject* parent = nullptr);

}  // namespace tempest
