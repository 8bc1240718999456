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

// The pictures' size on the screens, in canvas units (720 high). Each picture is
// made at that size in window pixels, so it is copied to the screen as it is.
inline constexpr float kDisplayPictureWidth = 240, kDisplayPictureHeight = 300;

// Creates the manager (named "CharacterMainManager") with its displays under
// `parent`; `ui`, when given, receives the pictures.
CharacterMainManager& BuildMenuFighters(Scene& scene, GameObject* parent, UIManager* ui);

}  // namespace tempest
