/*
 * Assembles a fighter as an inactive object tree: the root gets its components first, then the
 * children that those components point to are created and wired into their fields. The look is
 * applied to the finished tree, and the Ki templates are added last, through the Character and
 * Skill made at the start. Positions are local to the root, with negative x in front of the
 * fighter.
 */
#include "content/fight/FighterTemplates.h"

#include <string>

#include "content/fight/FighterAnimator.h"
#include "content/fight/KiTemplates.h"
#include "look/FightLook.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/HitPointer.h"
#include "fighter/LookEnemy.h"
#include "fighter/Power.h"
#include "fighter/Skill.h"
#include "fighter/FXShadowAndMovement.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace tempest {

namespace {

GameObject& child(Scene& scene, GameObject& parent, const char* name, Vec2 at, bool active = true) {
  GameObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(Vec3(at, 0.0f));
  o.setActive(active);
  return o;
}

// The reach of a box is its offset plus its radius: with the default sizes 7 + 2 = 9 for a hand
// and 8.5 + 2.5 = 11 for the foot.
Ref<GameObject> hitBox(Scene& scene, GameObject& root, Character& owner, const char* name, Vec2 at, float radius,
                       int index, bool isKick) {
  GameObject& box = child(scene, root, name, at);
  box.setLayer(kLayerHitBox);
  box.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = radius, .isTrigger = true});
  HitPointer& hp = box.addComponent<HitPointer>();
  hp.character = &owner;
  hp.index = index;
  hp.isKick = isKick;
  return &box;
}

}  // namespace

GameObject& BuildFighterTemplate(Scene& scene, GameObject* parent, CharacterIDs id, const FighterTemplateDef& def) {
  GameObject& root = scene.createObject("Fighter_" + std::string(enumName(id)), parent);
  // Switched off before any component or child is added, so the root is not active while its
  // references are still being filled in.
  root.setActive(false);
  root.setTag("character");
  root.setLayer(kLayerFighter);

  Character& c = root.addComponent<Character>();
  Power& power = root.addComponent<Power>();
  Skill& skill = root.addComponent<Skill>();
  root.addComponent<LookEnemy>();
  FXShadowAndMovement& fx = root.addComponent<FXShadowAndMovement>();
  Rigidbody2D& body = root.addComponent<Rigidbody2D>(Rigidbody2DDef{
      .mass = 1.0f, .gravityScale = 0.0f, .drag = def.drag, .angularDrag = 0.05f, .freezeRotation = true});
  // Raising the capsule by half its height puts its lower end at the root's origin: a height of 16
  // gives an offset of 8, so it spans y = 0 to 16.
  root.addComponent<CapsuleCollider2D>(
      CapsuleCollider2DDef{.size = def.bodySize, .offset = Vec2(0.0f, def.bodySize.y * 0.5f), .isTrigger = true});

  c.mID = id;
  c.mRig = &body;
  c.forceMode = ForceMode2D::force;

  GameObject& model = child(scene, root, "Model", Vec2(0.0f));
  // The controller may be null after a failed load; the Animator is added all the same, so
  // mAnimator still points to a component.
  c.mAnimator = &model.addComponent<Animator>(fighterAnimatorController());

  // The index given to each box equals its place in this list, so keep the two in step when adding
  // or reordering boxes.
  c.poiters = {hitBox(scene, root, c, "HandLeft", def.leftHand, def.handRadius, 0, false),
               hitBox(scene, root, c, "HandRight", def.rightHand, def.handRadius, 1, false),
               hitBox(scene, root, c, "Foot", def.foot, def.footRadius, 2, true)};

  GameObject& spark = child(scene, root, "HitSpark", Vec2(-3.0f, 11.0f), false);
  spark.addComponent<HittedFX>();
  c.objHitted = &spark;
  GameObject& blockSpark = child(scene, root, "BlockSpark", Vec2(-4.0f, 10.0f), false);
  blockSpark.addComponent<HittedFX>();
  c.objBlockEffect = &blockSpark;
  // One unit above the default body, which is 16 high; this height is fixed and does not follow
  // def.bodySize.
  c.objStunedFX = &child(scene, root, "StunStars", Vec2(0.0f, 17.0f), false);
  GameObject& closeUp = child(scene, root, "UltimateCamera", Vec2(-6.0f, 10.0f), false);
  // child() places everything at z = 0, so the position is set again to move the camera out of the
  // plane of the fighter's parts.
  closeUp.transform().setLocalPosition(Vec3(-6.0f, 10.0f, -30.0f));
  c.objBeamCamera = &closeUp;
  // The close-up covers the whole screen over the battle camera while it lasts.
  Camera& closeUpCamera = closeUp.addComponent<Camera>();
  closeUpCamera.orthographicSize = Character::kUltimateCameraEndSize;
  closeUpCamera.depth = kUltimateCameraDepth;
  closeUpCamera.clearBackground = false;  // the arena's sky covers the whole view
  c.mCamUlti = &closeUpCamera;


  power.ki_fx = &child(scene, root, "KiAura", Vec2(0.0f, 8.0f), false);
  power.ki_ground_fx = &child(scene, root, "KiGround", Vec2(0.0f), false);
  power.maxPower_fx = &child(scene, root, "KiFull", Vec2(0.0f, 8.0f), false);

  fx.move_fx = &child(scene, root, "MoveStreak", Vec2(0.0f, 8.0f), false);
  // Unlike the streak, these two markers start active; they lie 5 in front of and 5 behind the
  // root.
  fx.move_fx_position1 = &child(scene, root, "StreakFront", Vec2(-5.0f, 8.0f));
  fx.move_fx_position2 = &child(scene, root, "StreakBack", Vec2(5.0f, 8.0f));
  fx.shadow_fx = &child(scene, root, "Shadow", Vec2(0.0f));

  look::dressFighterTemplate(root, id);  // the figure and the look of its effects
  // The Ki templates bring their own look (the beam's included), so they come after.
  KiTemplateDef ki;
  ki.beamOrigin = def.beamOrigin;
  ki.beamHeadRadius = def.beamHeadRadius;
  BuildKiTemplates(scene, root, c, skill, id, ki);
  return root;
}

}  // namespace tempest
