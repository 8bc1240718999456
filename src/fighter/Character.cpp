/*
 * Runs a fighter from input to outcome. The control calls pass their gates and then set flags in
 * animationController or store the stick values; FixedUpdate turns those values into forces and
 * counts down the attack hold, and Update hands the flags to the animator. Damage enters by
 * message or direct call, is filtered by CanBeHurt and goes through UpdateHitpoint, which may end
 * the match. Delayed work such as blasts, the aura, the dash and the close-up runs in routines and
 * tweens that StopALL cuts short. The opponent is looked up through Arena each time instead of
 * being stored.
 */
#include "fighter/Character.h"

#include <cmath>

#include "fighter/Arena.h"
#include "fighter/Beam.h"
#include "fighter/FightCamera.h"
#include "fighter/FighterHud.h"
#include "fighter/FighterWatch.h"
#include "fighter/LookEnemy.h"
#include "fighter/Power.h"
#include "fighter/Skill.h"
#include "foundation/AnimationKeys.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/math/Checked.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

constexpr float kMovementInputScale = 1.5f;
constexpr float kStartedForce = 500.0f;
constexpr float kImpulsePerMagnitude = 10.0f;
constexpr double kBlastThrowDelay = 0.2;
constexpr double kAuraDelay = 0.5;

}  // namespace

bool Character::IsLive(const Arena* game) { return game && game->GameStarted() && !game->IsGameOver(); }

std::int32_t Character::Ki() const { return controller.mPower ? controller.mPower->current : 0; }

// --- lifecycle ---

void Character::Awake() {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a payload
  // of another type is ignored. A vector is accepted as well as HitInfo, provided it has the two
  // entries read here.
  onMessage("DamageByHit", [this](const MessageArgs& args) {
    if (const auto* infos = std::any_cast<HitInfo>(&args)) DamageByHit(*infos);
    else if (const auto* list = std::any_cast<std::vector<std::int32_t>>(&args); list && list->size() >= 2)
      DamageByHit(HitInfo{(*list)[0], (*list)[1]});
  });
  onMessage("DamageBySkill", [this](const MessageArgs& args) {
    if (const auto* damage = std::any_cast<std::int32_t>(&args)) DamageBySkill(*damage);
  });
  // A fighter is usable from the moment it is activated (a survival enemy is shown
  // on the HUD in the frame it arrives); Start redoes this once boosters are known.
  controller = CController(gameObject());
  hitpoint = static_cast<float>(information.Hitpoint);
}

void Character::Start() {
  if (!Arena::Find()) return;
  force = kStartedForce;
  pressTime = 0.2f;
  timeRemaining = 0.0f;
  animationController = AnimationController{};
  mLookEnemy = gameObject().getComponent<LookEnemy>();
  controller = CController(gameObject());
  hitpoint = static_cast<float>(information.Hitpoint);
  mCollider = gameObject().getComponent<CapsuleCollider2D>();
  if (mCollider) mCollider->setIsTrigger(true);
  // A fighter that appears standing on the ground has not landed: the first stick
  // input of the fight plays no landing.
  grounded = Arena::Find()->CheckGround(transform());
}

void Character::Update() {
  Arena* game = Arena::Find();
  if (!game) return;
  // After the frame's physics steps: what is drawn is inside the arena too.
  HoldInArena();
  // The flags are settled first, so the charge sound and the ultimate check below see this frame's
  // state. During an ultimate the aura is switched off every frame, which also cancels one still
  // waiting to light.
  animationController.UpdateState(mAnimator.get(), *this, *game);
  if (controller.mPower) controller.mPower->PowerSound(animationController.isPower);
  if (animationController.isUltimate) OnPowerEffect(false);
}

void Character::FixedUpdate() {
  Arena* game = Arena::Find();
  if (!game) return;
  AnimationController& ac = animationController;
  // While the fight runs, stun alone makes the collider solid. A dead fighter is skipped because
  // Die makes it solid, and this step would turn it back into a trigger.
  if (!game->IsGameOver() && !ac.isDie && mCollider) {
    const bool trigger = !ac.isStunned;
    if (mCollider->isTrigger() != trigger) mCollider->setIsTrigger(trigger);
  }
  controller.OffShadow();
  // The arena holds a fighter in every state: a knock-back carries a stunned one to
  // the wall, not past it.
  HoldInArena();
  if (!IsLive(game) || ac.isStunned) return;
  // One countdown serves both the attack hold and the kick lock, and its end clears both flags. It
  // stands still during a stun, because the return above comes first.
  if (timeRemaining > 0.0f) {
    timeRemaining -= static_cast<float>(Time::deltaTime());
    if (timeRemaining <= 0.0f) {
      timeRemaining = 0.0f;
      isKicking = false;
      ac.isAttacking = false;
    }
  }
  Movement(horizontal, vertical);
}

// --- control ---

void Character::OnAttackMobile(bool status) {
  // The watch is told before the gates are tested, here and in the other control calls, so it also
  // sees input that the fighter then refuses.
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::attack, status);
  if (!IsLive(Arena::Find()) || isKicking || animationController.isFlashCombo) return;
  animationController.isAttacking = status;
  // A release restarts the countdown too, although it has already cleared isAttacking.
  timeRemaining = pressTime;
}

void Character::OnBlockingMobile(bool status) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::block, status);
  if (!IsLive(Arena::Find()) || animationController.isStunned) return;
  animationController.isBlocking = status;
}

void Character::OnChargeMobile(bool status) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::charge, status);
  Arena* game = Arena::Find();
  const AnimationController& ac = animationController;
  // This gate tests IsGameOver and not IsLive, so charging is accepted before the fight has
  // started.
  if (!game || game->IsGameOver() || ac.isStunned || ac.isSkill || ac.isUltimate) return;
  animationController.isPower = status;
  OnPowerEffect(animationController.isPower);
}

void Character::OnKiMobile(bool status) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::ki, status);
  AnimationController& ac = animationController;
  if (!IsLive(Arena::Find()) || ac.isUltimate) return;
  // The same button has two meanings. With 30 Ki it starts a blast, but does nothing while
  // charging, where an ultimate needs 50. With 8 Ki a press is refused, yet a release outside
  // charging still clears isSkill.
  if (ac.isPower) {
    if (status && Ki() >= kUltimateKi) {
      ac.isUltimate = true;
      ShowCameraUltimate();
    }
    return;
  }
  if (!status || Ki() >= kBlastKi) ac.isSkill = status;
}

void Character::OnFlashCombo(bool status) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::flashCombo, status);
  Arena* game = Arena::Find();
  if (!IsLive(game) || !status || Ki() < kUltimateKi) return;
  Character* enemy = game->GetEnemyCharacter(transform());
  if (!enemy || !enemy->animationController.isStunned || animationController.isFlashCombo) return;
  animationController.isFlashCombo = true;
  // The target is fixed when the dash starts and does not follow the enemy. The Ki is taken on
  // completion, just before the combo animation is triggered.
  const Vec3 behind = enemy->transform().position() + enemy->transform().right() * kFlashComboBehind;
  Ref<Character> self(this);
  dash_ = tweenPosition(transform(), behind, kFlashComboDashTime).onComplete([self] {
    if (!self) return;
    if (self->controller.mPower) self->controller.mPower->Reduce(kUltimateKi);
    self->DoFlashCombo();
  });
}

void Character::OnFlyingMobile(float h, float v) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::flying, false, h, v);
  const AnimationController& ac = animationController;
  float s = 0.0f;
  // An attacking fighter gets direction 0 from this test; PlayAction does not check isAttacking
  // itself. The stick values are stored below in either case, and Movement decides separately
  // whether they push the body.
  if (ac.isBlocking || ac.isPower || ac.isAttacking || ac.isUltimate || ac.isSkill || ac.isStunned)
    controller.OffFX();
  else
    s = static_cast<float>(information.MoveSpeed) * h;
  horizontal = h * kMovementInputScale;
  vertical = v * kMovementInputScale;
  // Multiplying by facing makes the direction relative to the fighter. With MoveSpeed 10, h -0.5
  // and a right axis of x = -1, s is -5 and the result is +5.
  const float facing = transform().right().x;
  // h comes from a stick or a replay file: no cast of an unbounded real.
  PlayAction(EAction::flying, saturatingInteger<std::int32_t>(s * facing));
}

void Character::PlayAction(EAction action, std::int32_t moveDirection, std::int32_t /*flyingDirection*/) {
  Arena* game = Arena::Find();
  if (action != EAction::flying || !game || !game->GameStarted()) return;
  const AnimationController& ac = animationController;
  if (ac.isPower || ac.isBlocking || ac.isHitted || ac.isSkill || ac.isStunned || ac.isUltimate) return;
  controller.moveDirection = moveDirection;
  animationController.flying = -moveDirection;
  const bool onGround = game->CheckGround(transform());
  // The grounded flag makes the landing effects play once per touchdown instead of on every stick
  // update. It is updated only here, so a landing during a block or stun is noticed on the first
  // call that gets past the return above.
  if (onGround && !grounded) {
    grounded = true;
    controller.OnGround();
  } else if (!onGround) {
    grounded = false;
  }
  if (moveDirection != 0 && onGround) controller.FXMovement(moveDirection);
  else controller.OffFX();
}

void Character::Movement(float h, float v) {
  const AnimationController& ac = animationController;
  // With force at 500 and the stick scale of 1.5, a full deflection pushes with 750. An action
  // that suppresses this force still leaves the fighter held inside the arena below.
  if (!(ac.isSkill || ac.isUltimate || ac.isPower || ac.isBlocking || ac.isFlashCombo) && mRig)
    mRig->addForce(Vec2(h, v) * force, forceMode);
  HoldInArena();
}

void Character::HoldInArena() {
  Arena* game = Arena::Find();
  if (!game) return;
  const Vec3 before = transform().position();
  game->ClampCharacter(transform());
  const Vec3 after = transform().position();
  if (after == before || !mRig) return;
  // Stopped at a limit: the body loses its motion across it, so the next step does
  // not carry it out again.
  Vec2 v = mRig->velocity();
  // The direction of the correction shows which limit was crossed. If x was moved from 52 back to
  // 50, a v.x of 8 becomes 0, while a v.x of -3 already leads inward and is kept; v.y is
  // untouched.
  if ((after.x < before.x && v.x > 0.0f) || (after.x > before.x && v.x < 0.0f)) v.x = 0.0f;
  if ((after.y < before.y && v.y > 0.0f) || (after.y > before.y && v.y < 0.0f)) v.y = 0.0f;
  if (v != mRig->velocity()) mRig->setVelocity(v);
}

// --- damage ---

bool Character::CanBeHurt() const {
  // Tested first so that a fighter already at 0 cannot reach UpdateHitpoint again and report
  // GameOver a second time. Without an arena this is the only condition.
  if (hitpoint <= 0.0f) return false;
  const Arena* game = Arena::Find();
  if (!game) return true;
  if (game->IsGameOver() || Time::timeScale() <= 0.0) return false;
  const Character* enemy = game->GetEnemyCharacter(transform());
  return !enemy || !enemy->IsBeaten();
}

bool Character::IsBeaten() const { return animationController.isDie && !animationController.isRevive; }

void Character::DamageByHit(const HitInfo& infos) {
  const std::int32_t damage = infos[0];
  if (!CanBeHurt()) return;
  AnimationController& ac = animationController;
  // Damage falls into three bands. At 10 or less a block absorbs it, though isHitted is still set;
  // from 11 to 49 it goes through a block; from 50 it breaks the block and stuns. A hit of 60 also
  // knocks the fighter back with an impulse of 600.
  if (damage >= 50) {
    ac.isBlocking = false;
    ac.isStunned = true;
  } else {
    ac.isHitted = true;
  }
  if (damage <= 10 && ac.isBlocking) {
    if (controller.mSkill) controller.mSkill->BlockHit();
    ShowCopy(objBlockEffect);
    return;
  }
  if (damage >= 50) ForceTo(*this, static_cast<float>(damage), -1);
  if (FighterHud* hud = FighterHud::Find()) hud->HitCombos(*this, 10);
  if (FighterWatch::any()) FighterWatch::hit(*this, HitKind::melee, damage);
  // The attacker earns Ki only from hits below the stun threshold, and a blocked hit earns none
  // because it has already returned.
  if (damage < 50)
    if (Arena* game = Arena::Find())
      if (Character* enemy = game->GetEnemyCharacter(transform()); enemy && enemy->controller.mPower)
        enemy->controller.mPower->IncreaseByHit(damage);
  UpdateHitpoint(damage);
  ShowCopy(objHitted);
  controller.HittedByAttack(infos[1]);
}

void Character::DamageBySkill(std::int32_t damage) {
  if (!CanBeHurt()) return;
  AnimationController& ac = animationController;
  // The division is on integers, and a block is pushed harder than an open hit. Damage 10 gives 10
  // / 2 = 5 when blocking, an impulse of 50, but 10 / 4 = 2 otherwise, an impulse of 20. Unblocked
  // damage below 4 gives no push.
  ForceTo(*this, static_cast<float>(damage / (ac.isBlocking ? 2 : 4)), -1);
  if (ac.isBlocking) {
    if (controller.mSkill) controller.mSkill->BlockHit();
    return;
  }
  if (FighterHud* hud = FighterHud::Find()) hud->HitCombos(*this, damage);
  if (FighterWatch::any()) FighterWatch::hit(*this, HitKind::skill, damage);
  UpdateHitpoint(damage);
  ac.isHitted = true;
}

void Character::DamageHitToEnemy(const HitInfo& infos) {
  if (Arena* game = Arena::Find())
    if (Character* enemy = game->GetEnemyCharacter(transform())) enemy->DamageByHit(infos);
}

void Character::UpdateHitpoint(std::int32_t damage) {
  hitpoint -= static_cast<float>(damage);
  Arena* game = Arena::Find();
  if (hitpoint <= 0.0f) {
    const UserManager* users = sUserManager();
    const bool trainingAfterTutorial = users && users->profiles.mSelectedMode.mode_id == Mode::training &&
                                       users->profiles.mIsCompleteTutorial;
    // Training after the tutorial never ends the match here: the combo counts of both fighters are
    // reset and the hit points refilled. The bar is updated after this choice, so it shows the
    // refilled value.
    if (trainingAfterTutorial) {
      if (FighterHud* hud = FighterHud::Find(); hud && game) {
        if (Character* mine = game->MyCharacter()) hud->ResetHitCombo(*mine);
        if (Character* theirs = game->TheirCharacter()) hud->ResetHitCombo(*theirs);
      }
      hitpoint = static_cast<float>(information.Hitpoint);
    } else if (game) {
      game->GameOver(*this);
    }
  }
  if (FighterHud* hud = FighterHud::Find()) hud->UpdateHPBar(*this);
}

void Character::ForceTo(Character& character, float magnitude, int dir) {
  Arena* game = Arena::Find();
  if (!game) return;
  if (Transform* enemy = game->GetEnemy(transform()); enemy && character.mRig) {
    const Vec3 delta = enemy->position() - transform().position();
    // The direction is measured from this fighter to its enemy, so dir +1 pulls toward the enemy
    // and -1 pushes away. With the enemy straight to the right, dir -1 and magnitude 50 give
    // (-500, 0).
    const Vec2 u = normalizeSafe(Vec2(delta.x, delta.y));
    character.mRig->addForce(static_cast<float>(dir) * u * kImpulsePerMagnitude * magnitude, ForceMode2D::impulse);
  }
  game->ClampCharacter(transform());
}

// --- match ---

void Character::Ready() {
  if (controller.mPower) controller.mPower->Ready();
}

void Character::Die() {
  // The body becomes heavy, loses its drag and motion, and falls under gravity, with the collider
  // made solid below.
  if (mRig) {
    mRig->setGravityScale(10.0f);
    mRig->setMass(1000.0f);
    mRig->setDrag(0.0f);
    mRig->setAngularDrag(0.05f);
    mRig->setVelocity(Vec2(0.0f));
  }
  animationController.isDie = true;
  if (mCollider) mCollider->setIsTrigger(false);
}

void Character::Revive() {
  // Puts the body back into weightless flight, where drag 10 slows it after each push. The isDie
  // flag and the hit points are not changed here.
  if (mRig) {
    mRig->setGravityScale(0.0f);
    mRig->setMass(1.0f);
    mRig->setDrag(10.0f);
    mRig->setAngularDrag(0.05f);
  }
  if (mCollider) mCollider->setIsTrigger(true);
}

void Character::StopALL() {
  // Both states must be read before the tweens are killed, because afterwards isActive can no
  // longer tell which one was cut short.
  const bool dashing = dash_.isActive();
  const bool closeUp = closeUp_.isActive();
  stopAllCoroutines();
  Tween::killAll();
  if (dashing) animationController.isFlashCombo = false;
  if (closeUp) EndCloseUp();
}

void Character::EndCloseUp() {
  // Shared by normal completion and StopALL, so the game UI that ShowCameraUltimate hid comes back
  // either way.
  if (objBeamCamera) objBeamCamera->setActive(false);
  if (FighterHud* hud = FighterHud::Find()) hud->ShowGamePlayUI(true);
}

Vec3 Character::GetPosition() const { return transform().position(); }

// --- discrete moves ---

float Character::GetDirection() const {
  const float x = transform().position().x;
  return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f;
}

void Character::MoveUp() {
  if (mRig) mRig->addForce(Vec2(transform().up()) * force, ForceMode2D::impulse);
}
void Character::MoveDown() {
  if (mRig) mRig->addForce(-Vec2(transform().up()) * force, ForceMode2D::impulse);
}
void Character::MoveRight() {
  // The sign comes from the side of the arena, so on the left half the impulse runs against the
  // local right axis, and at x = 0 there is none.
  if (mRig) mRig->addForce(Vec2(transform().right()) * (force * GetDirection()), ForceMode2D::impulse);
}
void Character::MoveLeft() {
  if (mRig) mRig->addForce(-Vec2(transform().right()) * (force * GetDirection()), ForceMode2D::impulse);
}

void Character::SpeedingUltimate(float value) {
  if (FighterWatch::any()) FighterWatch::control(*this, ControlOp::push, false, value);
  // The value is added, not assigned, so repeated calls build up: a beam stopped at 0 by a clash
  // and given 5 twice moves at 10.
  if (mBeamObj) mBeamObj->speed += value;
}

// --- animation states ---

void Character::OnAttack(std::int32_t /*index*/, float damage) {
  // Sets the lunge toward the enemy. Damage 8 gives s = 4: at distance 30 the magnitude is 4, at
  // 12 it is 12 - 4 = 8. Damage 60 gives s = 10, and at distance 6 the magnitude is -4, which
  // pushes the fighter away instead.
  const float s = damage > 10.0f ? 10.0f : damage * 0.5f;
  Arena* game = Arena::Find();
  if (!game) return;
  const float d = game->GetDistanceToEnemy(transform());
  const float magnitude = d > 20.0f ? s : d - s;
  ForceTo(*this, magnitude, +1);
}

void Character::OnEnableCollision(bool status, std::int32_t index) {
  // A negative index is rejected before the cast to an unsigned type, where it would become a huge
  // value. An empty entry in the list is skipped as well.
  if (index < 0 || static_cast<std::size_t>(index) >= poiters.size()) return;
  if (const Ref<GameObject>& box = poiters[static_cast<std::size_t>(index)]) box->setActive(status);
}

void Character::KiBlastLeft() { Blast(true); }
void Character::KiBlastRight() { Blast(false); }

void Character::Blast(bool left) {
  Ref<Character> self(this);
  delayAction(static_cast<float>(kBlastThrowDelay), [self, left] {
    // The Skill component and the fighter's transform are read when the delay ends, so the blast
    // leaves from where the fighter is then.
    if (!self || !self->controller.mSkill) return;
    if (left) self->controller.mSkill->KiBlastLeft(self->transform());
    else self->controller.mSkill->KiBlastRight(self->transform());
  });
}

void Character::DoUltimate() {
  // The Ki is spent and the sound played before the template is checked, so an ultimate without a
  // beam costs the same.
  if (controller.mPower) controller.mPower->Reduce(kUltimateKi);
  if (controller.mSkill) controller.mSkill->UltimateSound();
  if (!mBeam) {
    // Nothing would ever end this ultimate: release it at once.
    Log::warning(gameObject().name() + ": no beam template; the ultimate ends at release");
    animationController.isUltimate = false;
    return;
  }
  const Transform& t = mBeam->transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // The copy starts at the template's world position and rotation but has no parent, so the beam
  // does not move along with the fighter after release.
  GameObject& copy = instantiateInto(mBeam->gameObject(), gameObject().scene(), nullptr, &position, &rotation);
  copy.setActive(true);
  mBeamObj = copy.getComponent<Beam>();
  if (mBeamObj) mBeamObj->DoAction();
}

void Character::StunnedFX(bool status) {
  if (objStunedFX) objStunedFX->setActive(status);
}

void Character::DoFlashCombo() {
  if (mAnimator) mAnimator->setBool(AnimationKeys::flash_combo, true);
}

// --- effects ---

void Character::OnPowerEffect(bool status) {
  if (status) {
    Ref<Character> self(this);
    // The handle is kept so that turning the effect off can cancel it: a charge released within
    // 0.5 s never lights the aura.
    a = delayAction(static_cast<float>(kAuraDelay), [self] {
      if (self) self->controller.OnPower(true, Arena::Find(), *self);
    });
  } else {
    stopCoroutine(a);
    controller.OnPower(false, Arena::Find(), *this);
  }
}

void Character::ShowCameraUltimate() {
  if (objBeamCamera) {
    Transform& cam = objBeamCamera->transform();
    cam.setLocalRotation(transform().localRotation());
    if (transform().eulerAngles().y == 0.0f) {
      const Vec3 e = cam.localEulerAngles();
      cam.setLocalEulerAngles(Vec3(-e.y, e.x, 0.0f));
    }
    objBeamCamera->setActive(true);
  }
  if (mCamUlti) mCamUlti->orthographicSize = kUltimateCameraStartSize;
  if (FighterHud* hud = FighterHud::Find()) hud->ShowGamePlayUI(false);
  Ref<Character> self(this);
  // The tween holds its own Ref to the camera and checks it at each step, so losing the camera
  // midway does not stop the close-up from finishing.
  Ref<Camera> cam = mCamUlti;
  // Without a close-up camera the close-up still lasts its second (the HUD hidden).
  closeUp_ = tweenFloat([cam] { return cam ? cam->orthographicSize : kUltimateCameraStartSize; },
                        [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                        },
                        kUltimateCameraEndSize, kUltimateCameraTime, this)
                 .onComplete([self] {
                   if (!self) return;
                   self->EndCloseUp();
                   if (FightCamera* camera = FightCamera::Find()) camera->ShakeCamera();
                 });
}

void Character::ShowCopy(const Ref<GameObject>& templ) {
  if (!templ) return;
  // The world pose is read at the moment of the hit, so the spark appears where the template sits
  // on the fighter and then stays there, having no parent.
  const Vec3 position = templ->transform().position();
  const Quat rotation = templ->transform().rotation();
  GameObject& spark = instantiateInto(*templ, gameObject().scene(), nullptr, &position, &rotation);
  spark.setActive(true);
}

}  // namespace tempest
