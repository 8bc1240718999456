/*
 * Dresses a fight's objects with drawn effects and draws the arrival ones. dressFighterTemplate
 * adds a figure under a fighter's root, hangs effects on the objects that fighter has, and gives
 * the auras and stun stars a reference to the figure. It also hands the figure readFightFlags,
 * which turns game state into pose flags. dressFightScene adds the backdrop, the camera's
 * knock-out flash and one arrival style per named object. ArrivalLook works out its shapes from
 * age, progress and the seed hash, so drawing changes no state.
 */
#include "look/FightLook.h"

#include <cmath>
#include <vector>

#include "look/FighterEffects.h"
#include "look/LookBuilders.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "fighter/FXShadowAndMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/tween/Ease.h"

namespace tempest::look {

namespace {

constexpr float kTau = 2 * kPi;

}  // namespace

// Overwrites charging and dashing from the fighter's animation state. in.clip has to be set before
// the call, because dashing depends on it. Without a Character nothing is changed.
void readFightFlags(const GameObject& root, FighterLook& look, PoseInput& in) {
  const Character* c = root.getComponent<Character>();
  if (!c) return;
  const AnimationController& a = c->animationController;
  in.charging = a.isPower;
  in.dashing = a.isFlashCombo && in.clip != PoseClip::flashStrike && !a.isDie;
  // A fighter that is neither side's current character keeps the enemySide it had.
  if (const CGame* game = CGame::Instance()) {
    if (game->theirCharacter.get() == c) look.enemySide = true;
    else if (game->myCharacter.get() == c) look.enemySide = false;
  }
}

// The effect objects are optional: a null one is skipped, so fighters with fewer effects take the
// same path.
FighterLook& dressFighterTemplate(GameObject& root, CharacterIDs id) {
  Scene& scene = root.scene();
  GameObject& figure = scene.createObject("look", &root);
  figure.transform().setLocalPosition(kTemplateBodyCentre);
  FighterLook& look = figure.addComponent<FighterLook>();
  look.id = id;
  look.flagReader = &readFightFlags;
  const Ref<FighterLook> follow = &look;
  const Color aura = auraColor(id);

  Character* c = root.getComponent<Character>();
  if (c && c->objHitted) c->objHitted->addComponent<HitSparkLook>();
  if (c && c->objBlockEffect) c->objBlockEffect->addComponent<BlockSparkLook>();
  if (c && c->objStunedFX) c->objStunedFX->addComponent<StunStarsLook>().fighter = follow;
  if (c && c->mBeam)
    if (Beam* beam = c->mBeam.get(); beam->head && beam->end)
      addBeamLook(beam->gameObject(), *beam->end, *beam->head, id);

  if (Power* power = root.getComponent<Power>()) {
    // Two auras on one object, at order −10 and 10, leave room for the fighter between them. The
    // streaks at −15 and the ground aura at −20 lie further back in the same layer.
    if (power->ki_fx)
      for (bool front : {false, true}) {
        auto& a = power->ki_fx->addComponent<ChargeAuraLook>();
        a.fighter = follow;
        a.color = aura;
        a.front = front;
        a.sortingLayer = "Fighters";
        a.orderInLayer = front ? 10 : -10;
      }
    if (power->ki_ground_fx) {
      auto& g = power->ki_ground_fx->addComponent<GroundAuraLook>();
      g.fighter = follow;
      g.color = aura;
      g.sortingLayer = "Fighters";
      g.orderInLayer = -20;
    }
    if (power->maxPower_fx) {
      auto& f = power->maxPower_fx->addComponent<FullGaugeLook>();
      f.fighter = follow;
      f.color = aura;
    }
  }
  if (FXShadowAndMovement* fx = root.getComponent<FXShadowAndMovement>()) {
    if (fx->move_fx) {
      auto& s = fx->move_fx->addComponent<MovementStreakLook>();
      s.sortingLayer = "Fighters";
      s.orderInLayer = -15;
    }
    if (fx->shadow_fx) fx->shadow_fx->addComponent<ShadowLook>();
  }
  return look;
}

// --- arrival effects ---

void ArrivalLook::draw(Painter& p) const {
  if (done()) return;
  const float t = progress();
  // Full strength until 60 % of the life, then a linear fall: t = 0.8 gives 1 − 0.2 / 0.4 = 0.5.
  const float fade = 1 - std::max(0.0f, (t - 0.6f) / 0.4f);
  const Vec2 body{0, 9};
  switch (style) {
    case ArrivalStyle::flash: {
      // Growth ends at a third of the life, when t * 3 reaches 1; the min holds the star at 14
      // units after that.
      const float s = 14 * evaluateEase(Ease::outCubic, std::min(1.0f, t * 3));
      p.glow(body, Vec2{s * 1.3f}, color.withAlpha(0.9f * fade));
      std::vector<Vec2> star;
      for (int i = 0; i < 16; ++i) {
        const float a = (22.5f * static_cast<float>(i) + 30 * t) * kDeg2Rad;
        // Sixteen corners alternate between s and s / 4, which makes an eight-pointed star.
        const float r = i % 2 == 0 ? s : s * 0.25f;
        star.push_back(body + Vec2{std::cos(a), std::sin(a)} * r);
      }
      p.fillPolygon(star, Paint(Color::white().withAlpha(0.85f * fade)).additive());
      break;
    }
    case ArrivalStyle::burst: {
      const float e = evaluateEase(Ease::outCubic, t);
      p.glow(body, Vec2{10.0f * (0.6f + e)}, color.withAlpha(0.8f * fade));
      p.strokeArc(body, 16 * e, 0, 360, 2.2f * (1 - t) + 0.1f, Paint(Color::white().withAlpha(fade)).additive());
      for (std::uint32_t i = 0; i < 12; ++i) {
        const float a = hash01(seed(), i) * kTau;
        const Vec2 d{std::cos(a), std::sin(a)};
        // The offset 20 keeps these hashes apart from the angle hashes, which use 0 to 11. At e =
        // 1 a spark starts between 14.8 and 25.6 units out.
        const float from = 4 + 18 * e * (0.6f + 0.6f * hash01(seed(), i + 20));
        p.line(body + d * from, body + d * (from + 3 * (1 - t)), 0.6f * (1 - t) + 0.05f,
               Paint(color.shade(0.4f)).additive());
      }
      // Dust kicked up along the ground.
      for (int side = -1; side <= 1; side += 2)
        p.fillEllipse({static_cast<float>(side) * (3 + 14 * e), 1.2f}, {4 + 4 * e, 1.5f + e},
                      Color::hex(0xd8c8a8).withAlpha(0.6f * fade));
      break;
    }
    case ArrivalStyle::vortex: {
      // Arcs swirling in to the spot.
      for (int i = 0; i < 6; ++i) {
        // Radii run from 8 to 16 units at the start and close to a quarter of that, 2 to 4, at the
        // end.
        const float r = (16 - 12 * t) * (0.5f + 0.1f * static_cast<float>(i));
        const float start = t * 720 + 60.0f * static_cast<float>(i);
        p.save();
        p.translate(body);
        // Scaling after the translate squashes the arc about the body centre; without the restore
        // the squash would build up from arc to arc.
        p.scale({1, 0.8f});
        p.strokeArc({0, 0}, r, start, 110, 1.0f, Paint(color.shade(0.2f).withAlpha(0.8f * fade)).additive());
        p.restore();
      }
      p.glow(body, Vec2{8 * (1 - t) + 4}, color.withAlpha(0.7f * fade));
      break;
    }
    case ArrivalStyle::storm: {
      // Bolts striking the spot from above, re-struck every 0.08 s.
      const auto bucket = static_cast<std::uint32_t>(std::floor(age() / 0.08f));
      for (std::uint32_t i = 0; i < 3; ++i) {
        std::vector<Vec2> bolt;
        // Hashing the bucket holds a bolt's shape for one 0.08 s step and changes it at the next:
        // age 0.2 falls in bucket 2.
        float x = (hash01(seed() + bucket, i) - 0.5f) * 14;
        for (int j = 0; j <= 6; ++j) {
          // Six steps of 6.6 bring the bolt from 40 down to 0.4, just above the spot.
          const float y = 40 - static_cast<float>(j) * 6.6f;
          bolt.push_back({x, y});
          // j stays below 10, so i * 10 + j gives each joint its own index; a step moves at most 3
          // units sideways.
          x += (hash01(seed() + bucket * 5, i * 10 + static_cast<std::uint32_t>(j)) - 0.5f) * 6;
        }
        p.polyline(bolt, 1.0f, color.shade(0.2f).withAlpha(fade));
        p.polyline(bolt, 0.35f, Color::white().withAlpha(fade));
      }
      p.glow({0, 1}, {12, 3}, color.withAlpha(0.8f * fade));
      break;
    }
    case ArrivalStyle::overlay: {
      // A column of light rising from the spot.
      const float w = 5 * (1 - 0.5f * t);
      // The column has its full 40 units from t = 0.4 on, when t * 2.5 reaches 1, while it keeps
      // narrowing.
      const float h = 40 * evaluateEase(Ease::outCubic, std::min(1.0f, t * 2.5f));
      p.fillRect({-w, 0, 2 * w, h}, Paint::linear({0, 0}, {0, h}, color.withAlpha(0.55f * fade),
                                                  color.withAlpha(0)).additive());
      p.fillRect({-w * 0.35f, 0, w * 0.7f, h}, Paint::linear({0, 0}, {0, h}, Color::white().withAlpha(0.7f * fade),
                                                            Color::white().withAlpha(0)).additive());
      break;
    }
  }
}

// --- KO flash ---

void KoFlashOnGameOver::LateUpdate() {
  const CGame* game = CGame::Instance();
  // No game counts as not over, so wasOver_ resets and the end of a later game flashes again.
  const bool over = game && game->isGameOver;
  // Only the change to game over triggers, so the flash does not restart each frame while the flag
  // stays set.
  if (over && !wasOver_)
    if (ScreenFlash* f = flash.get()) f->trigger();
  wasOver_ = over;
}

// --- the scene ---

void dressFightScene(Scene& scene, ArenaMap map) {
  buildArenaBackground(scene, map);
  if (GameObject* camera = scene.find("BattleCamera")) {
    // An existing Camera component keeps its own settings; the flash is added either way.
    if (!camera->getComponent<Camera>()) {
      auto& c = camera->addComponent<Camera>();
      c.orthographicSize = 40;
      c.clearBackground = false;  // the sky covers the view
    }
    camera->addComponent<KoFlashOnGameOver>().flash = &addKoFlash(*camera);
  }
  const std::pair<const char*, ArrivalStyle> arrivals[] = {{"ArrivalFlash", ArrivalStyle::flash},
                                                           {"ArrivalBurst", ArrivalStyle::burst},
                                                           {"ArrivalVortex", ArrivalStyle::vortex},
                                                           {"ArrivalStorm", ArrivalStyle::storm},
                                                           {"ArrivalOverlay", ArrivalStyle::overlay}};
  for (const auto& [name, style] : arrivals)
    if (GameObject* o = scene.find(name)) o->addComponent<ArrivalLook>().style = style;
}

}  // namespace tempest::look
