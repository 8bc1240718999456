/*
 * Builds a fighter's blast and beam templates as inactive children of its root, then stores them
 * on the skill and the character. The effect objects are made first, because the blasts and the
 * beam's head keep pointers to them. The beam's segment lives in a LineRenderer on its middle
 * part, and BeamLineLook passes the two end points on to the drawn body late in each frame.
 */
#include "content/fight/KiTemplates.h"

#include "content/fight/FighterTemplates.h"
#include "look/LookBuilders.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/KiBlastController.h"
#include "fighter/LineRenderer.h"
#include "fighter/Skill.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"

namespace tempest {

namespace {

GameObject& child(Scene& scene, GameObject& parent, const char* name, Vec2 at, bool active) {
  GameObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(Vec3(at, 0.0f));
  o.setActive(active);
  return o;
}

// The two hands differ just in name and position; they share the muzzle effect, the owner and the
// radius. The blast is built inactive, so the template itself takes no part in the fight.
GameObject& blastTemplate(Scene& scene, GameObject& root, Character& owner, const char* name, Vec2 at,
                          GameObject& muzzle, CharacterIDs id, const KiTemplateDef& def) {
  GameObject& blast = child(scene, root, name, at, false);
  blast.setTag("KI_BLAST");
  blast.setLayer(kLayerProjectile);
  blast.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = def.blastRadius, .isTrigger = true});
  KiBlastController& controller = blast.addComponent<KiBlastController>();
  controller.character = &owner;
  controller.effectMuzzlePre = &muzzle;
  controller.goFX = look::addKiBlastLook(blast, id);
  return blast;
}

}  // namespace

void BeamLineLook::LateUpdate() {
  // Both references must be set before anything is passed on; until then the body keeps the points
  // it has.
  if (line && look) look->setPositions(line->GetPosition(0), line->GetPosition(1));
}

void BuildKiTemplates(Scene& scene, GameObject& root, Character& character, Skill& skill, CharacterIDs id,
                      const KiTemplateDef& def) {
  GameObject& muzzle = child(scene, root, "BlastMuzzle", def.leftHand, false);
  look::addMuzzleFlashLook(muzzle, id);
  skill.ki_blast_left = &blastTemplate(scene, root, character, "KiBlastLeft", def.leftHand, muzzle, id, def);
  skill.ki_blast_right = &blastTemplate(scene, root, character, "KiBlastRight", def.rightHand, muzzle, id, def);

  GameObject& explosion = child(scene, root, "BeamExplosion", Vec2(0.0f), false);
  // The burst is active inside an inactive parent, so switching the explosion on shows it. The
  // offset sits on the burst, which leaves the explosion's own origin at the enemy's feet.
  look::addImpactLook(child(scene, explosion, "Burst", def.explosionOffset, true), id, true);
  GameObject& clash = child(scene, root, "BeamClash", Vec2(0.0f), false);
  // The look takes an id for each side of the clash; this fighter's id fills both, as no opponent
  // is known here.
  look::addClashLook(clash, id, id);

  // The ultimate's beam: released as a free-standing copy along the facing. Its
  // parts stay hidden until the release (Beam::DoAction).
  GameObject& beamObj = child(scene, root, "Beam", def.beamOrigin, false);
  Beam& beam = beamObj.addComponent<Beam>();
  // The beam refers to the fighter's root object, whereas BeamCollision below takes the Character
  // component.
  beam.character = &root;
  GameObject& head = child(scene, beamObj, "Head", Vec2(0.0f), true);
  head.setTag("KI_BEAM");
  head.setLayer(kLayerProjectile);
  head.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = def.beamHeadRadius, .isTrigger = true});
  BeamCollision& hit = head.addComponent<BeamCollision>();
  hit.character = &character;
  hit.mBeam = &beam;
  hit.effectExplosionPre = &explosion;
  hit.effectClashPre = &clash;
  GameObject& middle = child(scene, beamObj, "Middle", Vec2(0.0f), true);
  GameObject& end = child(scene, beamObj, "End", Vec2(0.0f), true);
  beam.head = &head;
  beam.midle = &middle;
  beam.end = &end;

  LineRenderer& line = middle.addComponent<LineRenderer>();
  line.color = look::auraColor(id);
  // The look draws the body from the line's points; the line's own plain drawing
  // would only lie under it.
  line.setEnabled(false);
  beam.line = &line;
  const look::BeamLookParts parts = look::addBeamLook(middle, end, head, id);
  // With both end objects cleared, the body takes its end points from the line, through the
  // BeamLineLook added next.
  parts.body->from = nullptr;
  parts.body->to = nullptr;
  BeamLineLook& link = middle.addComponent<BeamLineLook>();
  link.line = &line;
  link.look = parts.body;
  character.mBeam = &beam;
}

}  // namespace tempest
