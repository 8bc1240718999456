// Scrolling clouds and the material animation (see CloudScroll.h).
#include "services/CloudScroll.h"

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"

namespace tempest {

// Animates a material in place through a raw pointer that each component looks up once and then
// reuses. The scroller derives its offset from elapsed game time, while the other adds to a float
// each frame and resets it with the particle effect. A component that finds no material logs it
// and idles. An image is preferred when the object has both an image and a renderer.
Material* MaterialOf(GameObject& object) {
  if (Image* image = object.getComponent<Image>()) return &image->material;
  if (Renderer* renderer = object.getComponent<Renderer>()) return &renderer->material;
  return nullptr;
}

void CloudScroll::Start() {
  rend = MaterialOf(gameObject());
  if (rend == nullptr) Log::info("CloudScroll on '" + gameObject().name() + "': no image or renderer to scroll");
  startedAt_ = Time::time();
}

void CloudScroll::Update() {
  if (rend == nullptr) return;
  rend->setTextureOffset(Material::kMainTex, {static_cast<float>((Time::time() - startedAt_) * scrollSpeed), 0});
}

void C_ky_matControl::Awake() {
  thisMat = MaterialOf(gameObject());
  if (thisMat == nullptr) {
    Log::info("C_ky_matControl on '" + gameObject().name() + "': no image or renderer to animate");
  } else {
    // The inspector value serves as the fallback passed to the lookup; whatever comes back is also
    // the value every reset returns to.
    prpValue = thisMat->getFloat(prpName, prpValue);
    prpValueBck = prpValue;
  }
  thisPS = gameObject().getComponent<ParticleSystem>();
}

void C_ky_matControl::Start() {
  if (thisMat != nullptr) thisMat->setFloat(prpName, prpValue);
}

void C_ky_matControl::Update() {
  if (thisMat == nullptr) return;
  const ParticleSystem* ps = thisPS.get();
  const float psTime = ps ? ps->time() : 0;
  if (psTime > particleTimeBck) particleTimeBck = psTime;
  else resetFlg = true;  // the effect started over (or has not moved)
  // The limit is tested before adding, so the value may pass it by one step: 0.99 plus 0.02 gives
  // 1.01, and then growth stops.
  if (prpValue <= prpValueMax) {
    prpValue += prpValueDynSpd * static_cast<float>(Time::deltaTime());
    thisMat->setFloat(prpName, prpValue);
  }
  if (ps == nullptr || !ps->isPlaying() || resetFlg) {
    prpValue = prpValueBck;
    thisMat->setFloat(prpName, prpValue);
    resetFlg = false;
    // Without this, the new cycle's times would stay below the old peak and force a reset every
    // frame until they passed it.
    particleTimeBck = 0;
  }
}

}  // namespace tempest
