/*
 * Turns a pose input, set by hand or read from an animator, into a skeleton and draws it.
 * LateUpdate picks the input, evaluates it to a pose, mixes in the pose before a change while a
 * fade runs, solves the skeleton, then ages and adds afterimages. draw only reads what that step
 * left behind. refreshColors has to come before solving, since it supplies the body dimensions.
 */
#include "look/FighterLook.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/render/Painter.h"
#include "platform/time/Time.h"

namespace tempest::look {

namespace {
// LateUpdate sets the clock back to zero after each ghost, so at 60 frames a second one is left
// every second frame, about 0.033 s apart. The five slots then cover about 0.167 s, and a long
// dash reuses a slot just before its 0.18 s are up.
constexpr float kGhostInterval = 0.03f;  // seconds between afterimages
constexpr float kGhostLife = 0.18f;      // seconds an afterimage lasts
}  // namespace

const FighterPalette& FighterLook::palette() const { return sharedPalettes().of(id); }

void FighterLook::refreshColors() {
  if (colorsFor_ == id && colorsEnemy_ == enemySide) return;
  const FighterPalettes& all = sharedPalettes();
  colors_ = figureColors(all.of(id), all.outline(enemySide));
  dims_ = dimsFor(all.of(id).build);
  colorsFor_ = id;
  colorsEnemy_ = enemySide;
  // Makes LateUpdate solve again even while paused, and keeps a state change in the same frame
  // from fading out of the former fighter's pose.
  havePose_ = false;
}

void FighterLook::Awake() {
  refreshColors();
  setPose(manual.value_or(PoseInput{}));
}

// A move made while disabled must not count as speed, and the huge age hides afterimages left from
// before.
void FighterLook::OnEnable() {
  haveRootPosition_ = false;
  for (Ghost& g : ghosts_) g.age = 1e9f;
}

void FighterLook::setPose(const PoseInput& in) {
  refreshColors();
  input_ = in;
  pose_ = evaluatePose(in);
  skeleton_ = solveSkeleton(pose_, dims_);
  lastClip_ = in.clip;
  fadeLeft_ = 0;
  havePose_ = true;
}

void FighterLook::readAnimator(double dt) {
  GameObject* root = gameObject().parent();
  if (!animator) {
    if (root) animator = root->getComponentInChildren<Animator>(true);
    if (!animator) animator = gameObject().getComponentInChildren<Animator>(true);
  }
  PoseInput in;
  in.time = Time::time();
  if (Animator* a = animator.get(); a != nullptr && a->hasState()) {
    const AnimatorStateInfo info = a->currentStateInfo();
    std::string_view clip;
    if (const AnimatorController* c = a->controller(); c && info.stateIndex >= 0)
      clip = c->states()[static_cast<std::size_t>(info.stateIndex)].clip;
    in.clip = resolveClip(clip, info.name);
    in.normalizedTime = info.normalizedTime;
    in.stateLength = info.length;
    if (a->hasParameter("flying")) {
      const int flying = a->getInteger("flying");
      // A "flying" of 2 asks for a lean of 0.5, and 4 or more for the full 1. At the default rate
      // and 60 frames a second lean_ moves at most 0.1 a frame, so upright to full takes ten
      // frames.
      const float target = std::clamp(static_cast<float>(flying) / 4.0f, -1.0f, 1.0f);
      const float step = leanRate * static_cast<float>(dt);
      lean_ += std::clamp(target - lean_, -step, step);
    }
    if (a->hasParameter("power")) in.charging = a->getBool("power");
    if (a->stateChanges() != lastStateChanges_) {
      // A stored count of 0 means no state was seen yet, so the first one shows without a fade.
      // pose_ still holds the previous frame's pose here.
      if (havePose_ && lastStateChanges_ != 0) {
        fadeFrom_ = pose_;
        fadeLeft_ = crossfadeSeconds;
      }
      lastStateChanges_ = a->stateChanges();
    }
  }
  in.lean = in.clip == PoseClip::idle ? lean_ : 0.0f;
  // A dash is a burst of speed in the idle state; the flag reader knows better.
  if (root) {
    const Vec3 p = root->transform().position();
    if (haveRootPosition_ && dt > 0) {
      const Vec3 v = (p - lastRootPosition_) / static_cast<float>(dt);
      in.dashing = in.clip == PoseClip::idle && std::sqrt(v.x * v.x + v.y * v.y) > dashSpeed;
    }
    lastRootPosition_ = p;
    haveRootPosition_ = true;
    // Runs last so that it can overrule the dash guessed from speed; a changed side shows from the
    // next refreshColors.
    if (flagReader) flagReader(*root, *this, in);
  }
  input_ = in;
}

void FighterLook::LateUpdate() {
  refreshColors();
  const double dt = Time::deltaTime();
  if (dt <= 0 && havePose_) return;  // paused: hold everything
  if (manual) {
    const PoseClip before = input_.clip;
    input_ = *manual;
    if (havePose_ && before != input_.clip) {
      fadeFrom_ = pose_;
      fadeLeft_ = crossfadeSeconds;
    }
  } else {
    readAnimator(dt);
  }
  PoseKey target = evaluatePose(input_);
  if (fadeLeft_ > 0) {
    fadeLeft_ = std::max(0.0f, fadeLeft_ - static_cast<float>(dt));
    const float t = crossfadeSeconds > 0 ? 1 - fadeLeft_ / crossfadeSeconds : 1;
    target = blend(fadeFrom_, target, t);
  }
  pose_ = target;
  skeleton_ = solveSkeleton(pose_, dims_);
  lastClip_ = input_.clip;
  havePose_ = true;

  for (Ghost& g : ghosts_) g.age += static_cast<float>(dt);
  ghostClock_ += static_cast<float>(dt);
  if (input_.dashing && ghostClock_ >= kGhostInterval) {
    ghostClock_ = 0;
    ghosts_[nextGhost_] = {transform().position(), skeleton_, 0};
    nextGhost_ = (nextGhost_ + 1) % kGhosts;
  }
}

void FighterLook::draw(Painter& painter) const {
  const FighterPalette& pal = palette();
  for (const Ghost& g : ghosts_) {
    if (g.age >= kGhostLife) continue;
    // Ghosts are kept in world space and converted at each draw, so they stay behind while the
    // fighter moves on.
    const Vec3 local = transform().inverseTransformPoint(g.world);
    const float fade = 1 - g.age / kGhostLife;
    painter.save();
    painter.translate({local.x, local.y});
    painter.scale({-1, 1});
    drawSilhouette(painter, g.skeleton, dims_, pal, colors_.aura.shade(0.3f).withAlpha(0.4f * fade), false);
    painter.restore();
  }
  painter.save();
  painter.scale({-1, 1});  // pose space faces +x; the fighter faces its local −x
  drawFigure(painter, skeleton_, dims_, pal, colors_, style, input_.time);
  painter.restore();
}

void FighterLook::describe(StateWriter& out) const {
  Renderer::describe(out);
  out.writeText("fighter", enumName(id));
  out.writeBool("enemySide", enemySide);
  out.writeText("clip", clipName(input_.clip));
  out.writeNumber("normalizedTime", input_.normalizedTime);
  out.writeNumber("lean", input_.lean);
  out.writeBool("dashing", input_.dashing);
}

}  // namespace tempest::look
