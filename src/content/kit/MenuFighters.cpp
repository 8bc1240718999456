#include "content/kit/MenuFighters.h"

#include <cmath>
#include <memory>
#include <string>

#include "look/LookBuilders.h"
#include "match/CharacterMainManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {

constexpr int kFirstFighter = 1, kLastFighter = 15;
// Far from anything else the menu scene draws; one fighter per slot, out of each
// other's view.
constexpr float kFirstX = 10000, kSlotWidth = 100;
// A fighter is about 17 units tall and hovers: a view 24 units high frames it with
// its shadow.
constexpr float kViewHalfHeight = 12;

// Fighters that stand on the right of the screens showing them look back left; the
// rest look right, toward the middle.
bool looksLeft(CharacterIDs id) { return id == CharacterIDs::pemdo; }

}  // namespace

CharacterMainManager& BuildMenuFighters(Scene& scene, GameObject* parent, UIManager* ui) {
  GameObject& root = scene.createObject("CharacterMainManager", parent);
  CharacterMainManager& manager = root.addComponent<CharacterMainManager>();
  const float pixelsPerUnit = static_cast<float>(Camera::screenHeight()) / 720.0f;
  const int width = static_cast<int>(std::lround(kDisplayPictureWidth * pixelsPerUnit));
  const int height = static_cast<int>(std::lround(kDisplayPictureHeight * pixelsPerUnit));
  for (int i = kFirstFighter; i <= kLastFighter; ++i) {
    const auto id = static_cast<CharacterIDs>(i);
    const std::string name(enumName(id));
    const float x = kFirstX + kSlotWidth * static_cast<float>(i);

    GameObject& model = scene.createObject(name + "_model", &root);
    model.transform().setPosition({x, 0, 0});
    if (!looksLeft(id)) model.transform().setLocalEulerAngles({0, 180, 0});
    look::addFighterLook(model, id, false);

    GameObject& camObject = scene.createObject(name + "_camera", &root);
    camObject.transform().setPosition({x, 0.5f, -10});
    Camera& cam = camObject.addComponent<Camera>();
    cam.orthographicSize = kViewHalfHeight;
    cam.backgroundColor = Color::clear();
    cam.targetTexture = std::make_shared<Texture>(name, width, height);
    if (ui) ui->raw_Imgs.push_back(cam.targetTexture);

    manager.charCamList.push_back(CharacterCam{id, &model, &camObject});
  }
  manager.HideAllCharacterCam();
  return manager;
}

}  // namespace tempest
