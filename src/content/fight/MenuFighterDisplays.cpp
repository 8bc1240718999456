/*
 * Builds a row of display slots, one per id, each with a model, a camera and the render target
 * that camera fills. Fighters get a full look and a DisplayPose that renews their idle pose every
 * update, while the random card gets a fixed drawing. The manager receives each slot as a
 * CharacterCam, already switched off.
 */
#include "content/fight/MenuFighterDisplays.h"

#include <string>

#include "look/LookBuilders.h"
#include "match/CharacterMainManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {

constexpr int kFirstFighter = 1, kLastFighter = 15;
// With a 300 by 400 picture the view is 29 units high and 21.75 wide. Centred at y 1.5 it runs
// from -13 to 16, far narrower than the 100 units between slots.
constexpr float kCameraSize = 14.5f;  // half the filmed height, units: a fighter with room above

// Keeps a display's figure hovering in its idle pose.
class DisplayPose : public ComponentOf<DisplayPose> {
 public:
  Ref<look::FighterLook> look;
  void Update() override {
    if (!look) return;
    const double t = Time::time();
    // normalizedTime counts hover cycles and is not wrapped here: after two and a half periods it
    // is 2.5.
    look->manual = look::PoseInput{.clip = look::PoseClip::idle, .normalizedTime = t / look::kHoverPeriod, .time = t};
  }
};

// The glow comes first in the list so that it lies behind the body. The shapes mirror about x 0,
// so the figure has no facing and needs no turn.
std::vector<Shape> silhouette() {
  const Color body = Color::hex(0x2a2150), rim = Color::hex(0x7a5cff);
  const Stroke line{Color::hex(0x120c28), 0.5f};
  return {
      Shape::glow({0, 1}, {9, 11}, Color::hex(0x7a5cff, 0.35f)),
      Shape::capsule({-1.6f, -3}, {-2.4f, -9}, 1.5f, body, line),
      Shape::capsule({1.6f, -3}, {2.4f, -9}, 1.5f, body, line),
      Shape::rect({-3.6f, -3.5f, 7.2f, 8.5f}, body, line, 2.4f),
      Shape::capsule({-3.6f, 3.5f}, {-5.8f, -2.5f}, 1.2f, body, line),
      Shape::capsule({3.6f, 3.5f}, {5.8f, -2.5f}, 1.2f, body, line),
      Shape::circle({0, 7.6f}, 2.6f, body, Stroke{rim, 0.4f}),
  };
}

}  // namespace

CharacterMainManager& BuildMenuFighterDisplays(Scene& scene, GameObject* parent) {
  GameObject& root = scene.createObject("CharacterDisplays", parent);
  CharacterMainManager& manager = root.addComponent<CharacterMainManager>();
  // Runs one id past the last fighter to take in the random card. Slot 1 stands at x 20100 and
  // slot 16 at 21600.
  for (int n = kFirstFighter; n <= kLastFighter + 1; ++n) {
    const auto id = static_cast<CharacterIDs>(n);
    const std::string name(enumName(id));
    const float x = kDisplaysX + kDisplayGap * static_cast<float>(n);

    GameObject& model = scene.createObject(name + "_display", &root);
    model.transform().setPosition({x, 0, 0});
    if (id == CharacterIDs::randomchar) {
      model.addComponent<ShapeRenderer>(silhouette()).sortingLayer = "Fighters";
    } else {
      model.transform().setEulerAngles({0, 180, 0});  // faces +x
      look::FighterLookParts parts = look::addFighterLook(model, id, false);
      parts.shadow->setActive(false);
      model.addComponent<DisplayPose>().look = parts.look;
      // Gives the figure a pose at build time, before DisplayPose has had its first update.
      parts.look->setPose(look::PoseInput{});
    }

    GameObject& film = scene.createObject(name + "_camera", &root);
    film.transform().setPosition({x, 1.5f, -10});
    Camera& camera = film.addComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Color::hex(0x000000, 0.0f);
    camera.targetTexture = Texture::makeRenderTarget(name, kDisplayWidth, kDisplayHeight);

    CharacterCam cam{id, &model, &film};
    // Switched off before the copy goes into the manager's list.
    cam.CharacterCamStatus(false);
    manager.charCamList.push_back(cam);
  }
  return manager;
}

}  // namespace tempest
