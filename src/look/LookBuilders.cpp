/*
 * Attaches renderers to the objects it is handed, adding named child objects where a look must be
 * switched on and off by itself. Ki colours come through auraColor, so a fighter's aura, blasts,
 * impacts and beam match. Inside addFighterLook the figure is built first, because the charge,
 * ground, gauge and stun effects keep a reference to its FighterLook. Callers get back the parts
 * they may have to wire up or show later.
 */
#include "look/LookBuilders.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace tempest::look {

namespace {

// The active state is set before the caller adds renderers, so a hidden child receives its
// components while inactive.
GameObject& child(GameObject& parent, const char* name, Vec3 local, bool active) {
  GameObject& o = parent.scene().createObject(name, &parent);
  o.transform().setLocalPosition(local);
  o.setActive(active);
  return o;
}

}  // namespace

Color auraColor(CharacterIDs id) { return Color::hex(sharedPalettes().of(id).aura); }

FighterLookParts addFighterLook(GameObject& root, CharacterIDs id, bool enemySide) {
  FighterLookParts parts;
  const Color aura = auraColor(id);

  parts.figure = &child(root, "look", {0, 0, 0}, true);
  parts.look = &parts.figure->addComponent<FighterLook>();
  parts.look->id = id;
  parts.look->enemySide = enemySide;
  Ref<FighterLook> look = parts.look;

  parts.chargeAura = &child(root, "ki_fx", {0, 0, 0}, false);
  // Two renderers share one object, so switching it affects both. They sit at orders -10 and 10,
  // leaving the orders between for what the aura surrounds.
  for (bool front : {false, true}) {
    auto& a = parts.chargeAura->addComponent<ChargeAuraLook>();
    a.fighter = look;
    a.color = aura;
    a.front = front;
    a.sortingLayer = "Fighters";
    a.orderInLayer = front ? 10 : -10;
  }

  parts.groundAura = &child(root, "ki_ground_fx", kFeetLocal, false);
  auto& ground = parts.groundAura->addComponent<GroundAuraLook>();
  ground.fighter = look;
  ground.color = aura;
  ground.sortingLayer = "Fighters";
  // From the back: ground -20, move streak -15, rear aura -10, front aura 10. A new effect in this
  // layer needs a place in that sequence.
  ground.orderInLayer = -20;

  parts.fullGauge = &child(root, "maxPower_fx", {0, 0, 0}, false);
  auto& full = parts.fullGauge->addComponent<FullGaugeLook>();
  full.fighter = look;
  full.color = aura;

  parts.stunStars = &child(root, "stun_fx", {0, 0, 0}, false);
  parts.stunStars->addComponent<StunStarsLook>().fighter = look;

  parts.moveStreak = &child(root, "move_fx", {0, 0, 0}, false);
  auto& streak = parts.moveStreak->addComponent<MovementStreakLook>();
  streak.sortingLayer = "Fighters";
  streak.orderInLayer = -15;
  parts.streakLeft = &child(root, "move_fx_position1", {-5, -2, 0}, true);
  parts.streakRight = &child(root, "move_fx_position2", {5, -2, 0}, true);

  parts.shadow = &child(root, "shadow_fx", kFeetLocal, true);
  parts.shadow->addComponent<ShadowLook>();

  parts.hitSpark = &child(root, "hit_fx", kHitSparkLocal, false);
  parts.hitSpark->addComponent<HitSparkLook>();
  parts.blockSpark = &child(root, "block_fx", kBlockSparkLocal, false);
  parts.blockSpark->addComponent<BlockSparkLook>();
  return parts;
}

GameObject* addKiBlastLook(GameObject& blast, CharacterIDs id) {
  blast.addComponent<KiBlastLook>().color = auraColor(id);
  // This is the small impact: ImpactLook's defaults of radius 6, no debris and 0.2 s stay as they
  // are.
  GameObject& impact = child(blast, "impact", {0, 0, 0}, false);
  addImpactLook(impact, id, false);
  return &impact;
}

void addMuzzleFlashLook(GameObject& flash, CharacterIDs id) { flash.addComponent<MuzzleFlashLook>().color = auraColor(id); }

void addImpactLook(GameObject& impact, CharacterIDs id, bool big) {
  auto& look = impact.addComponent<ImpactLook>();
  look.color = auraColor(id);
  if (big) {
    look.size = 12;
    look.debris = 14;
    look.lifetime = 0.45f;
  }
}

BeamLookParts addBeamLook(GameObject& beamRoot, GameObject& rear, GameObject& head, CharacterIDs id) {
  BeamLookParts parts;
  const Color aura = auraColor(id);
  parts.body = &beamRoot.addComponent<BeamLook>();
  // The body refers to both end objects, so it follows the moving head without calls to
  // setPositions.
  parts.body->from = &rear;
  parts.body->to = &head;
  parts.body->color = aura;
  parts.head = &head.addComponent<BeamHeadLook>();
  parts.head->color = aura;
  parts.head->orderInLayer = 5;
  return parts;
}

ClashSparksLook& addClashLook(GameObject& point, CharacterIDs player, CharacterIDs enemy) {
  auto& clash = point.addComponent<ClashSparksLook>();
  clash.colorA = auraColor(player);
  clash.colorB = auraColor(enemy);
  clash.orderInLayer = 20;
  return clash;
}

// Adding the component shows nothing yet; trigger() on the returned reference starts the flash.
ScreenFlash& addKoFlash(GameObject& cameraObject) { return cameraObject.addComponent<ScreenFlash>(); }

}  // namespace tempest::look
