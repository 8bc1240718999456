/*
 * Keeps the timing of each playback apart from its sound. begin() fixes the end time and sound()
 * then tries to get a voice; if the clip isn't ready, the audio system calls clipReady() later.
 * The playing queries compare end times with the unscaled clock, so they work without any voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "platform/core/StateWriter.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

double now() { return EngineContext::exists() ? EngineContext::current().time().unscaledTime() : 0.0; }
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : clip_(std::move(def.clip)), loop_(def.loop), volume_(clampVolume(def.volume)), playOnAwake_(def.playOnAwake) {}

// Playback is left out on purpose: a copied voice would let one source stop the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() { stop(); }

void AudioSource::setClip(ClipHandle clip) {
  clip_ = std::move(clip);
  // hasMain_ stays true after a clip runs out, so the end time must be checked too.
  if (hasMain_ && now() < main_.end) {
    if (clip_) play();
    else {
      end(main_);
      hasMain_ = false;
    }
  }
}

void AudioSource::setVolume(float volume) {
  volume_ = clampVolume(volume);
  AudioSystem* sys = AudioSystem::current();
  if (!sys) return;
  // Playbacks still waiting have no voice to adjust; sound() reads volume_ when they start.
  if (hasMain_ && main_.voice) sys->setVoiceVolume(main_.voice, volume_ * main_.scale);
  for (const Playback& shot : shots_)
    if (shot.voice) sys->setVoiceVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::play() {
  if (!clip_) return;
  if (hasMain_) end(main_);
  main_ = begin(clip_, loop_, 1.0f);
  hasMain_ = true;
  prune();
}

void AudioSource::stop() {
  if (hasMain_) end(main_);
  hasMain_ = false;
  for (Playback& shot : shots_) end(shot);
  shots_.clear();
}

void AudioSource::playOneShot(const ClipHandle& clip, float volumeScale) {
  if (!clip) return;
  // Finished one-shots are cleared here, which keeps the list from growing with each call.
  prune();
  shots_.push_back(begin(clip, false, std::max(0.0f, volumeScale)));
}

bool AudioSource::isPlaying() const {
  const double t = now();
  if (hasMain_ && t < main_.end) return true;
  return std::any_of(shots_.begin(), shots_.end(), [t](const Playback& p) { return t < p.end; });
}

void AudioSource::describe(StateWriter& out) const {
  out.writeText("clip", clip_ ? clip_->name() : "");
  out.writeBool("playing", hasMain_ && now() < main_.end);
  out.writeBool("loop", loop_);
  out.writeNumber("volume", volume_);
  out.writeInt("oneShotsPlaying", oneShotsPlaying());
}

int AudioSource::oneShotsPlaying() const {
  const double t = now();
  return static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [t](const Playback& p) { return t < p.end; }));
}

std::vector<int> AudioSource::channels() const {
  std::vector<int> out;
  const double t = now();
  if (hasMain_ && main_.voice && t < main_.end) out.push_back(main_.voice.channel);
  for (const Playback& p : shots_)
    if (p.voice && t < p.end) out.push_back(p.voice.channel);
  return out;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() { stop(); }

AudioSource::Playback AudioSource::begin(const ClipHandle& clip, bool loop, float scale) {
  Playback p;
  p.clip = clip;
  p.loop = loop;
  p.scale = scale;
  // A 2.5 s clip begun at 10.0 ends at 12.5, whether or not it gets a voice.
  p.end = loop ? kForever : now() + clip->lengthSec();
  sound(p);
  return p;
}

void AudioSource::sound(Playback& p) {
  AudioSystem* sys = AudioSystem::current();
  if (!sys || !p.clip) return;
  if (!p.clip->ready()) {
    p.waiting = true;
    // The playback counts as playing meanwhile; only its voice is missing.
    sys->resumeWhenReady(*this, p.clip);
    return;
  }
  p.waiting = false;
  p.voice = sys->startVoice(*p.clip, p.loop, volume_ * p.scale, p.end);
}

void AudioSource::end(Playback& p) {
  if (p.voice)
    if (AudioSystem* sys = AudioSystem::current()) sys->stopVoice(p.voice);
  p.voice = {};
  p.waiting = false;
}

void AudioSource::clipReady() {
  const double t = now();
  auto resume = [&](Playback& p) {
    if (!p.waiting || !p.clip || !p.clip->ready()) return;
    // The end time isn't moved by a late start. A 2 s clip begun at 10 and ready at 11 still ends
    // at 12; ready at 13, it is never sounded and just stops waiting.
    if (t < p.end) sound(p);
    else p.waiting = false;
  };
  if (hasMain_) resume(main_);
  for (Playback& shot : shots_) resume(shot);
}

void AudioSource::prune() {
  const double t = now();
  // The exact opposite of the test in isPlaying(), so nothing still counted as playing is dropped.
  std::erase_if(shots_, [t](const Playback& p) { return t >= p.end; });
}

}  // namespace tempest
