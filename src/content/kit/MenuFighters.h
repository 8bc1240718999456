// The menu's fighter displays (scene data of CharacterMainManager): for every fighter
// a posed, idling model far off to the side of the menu scene and a camera that
// films it into the fighter's picture (named after its id, handed to the screen
// manager's raw_Imgs). All start off; the screen manager turns on the ones the
// current screen shows, so only those are rendered.
#pragma once

namespace tempest {

class CharacterMainManager;
class GameObject;
class Scene;
class UIManager;

inline constexpr int kDisplayPictureWidth = 256, kDisplayPictureHeight = 320;

// Creates the manager (named "CharacterMainManager") with its displays under
// `parent`; `ui`, when given, receives the pictures.
CharacterMainManager& BuildMenuFighters(Scene& scene, GameObject* parent, UIManager* ui);

}  // namespace tempest
