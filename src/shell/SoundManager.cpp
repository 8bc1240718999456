/*
 * Turns clip names into playback on two child audio sources, one for looping music and one for
 * one-shot effects. Awake builds both channels, but the music stays stopped until UpdateBGMusic
 * finds the profile's setting on. Each effect method picks a name from its scene list, by random
 * or fixed index, and hands it to PlayEffect, which looks the clip up in the bank. A missing list
 * entry, clip or audio system ends in silence, because empty names and null handles are passed
 * along and dropped.
 */
#include "shell/SoundManager.h"

#include <array>
#include <utility>

#include "foundation/ClipNames.h"
#include "foundation/StartupRoot.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/SceneSounds.h"

namespace tempest {

SoundManager* CSingleTons::sSoundManager() { return SoundManager::Instance(); }

namespace {

const UserInformation* profile() {
  const UserManager* users = CSingleTons::sUserManager();
  return users ? &users->profiles : nullptr;
}

}  // namespace

// "attack2" gives clips::strongPunch, while a name outside the table comes back as the caller's
// own view, so the result must not outlive the string passed in.
std::string_view SoundManager::BankClip(std::string_view fighterClip) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kNames{{
      {"attack1", clips::punch},
      {"attack2", clips::strongPunch},
      {"attack3", clips::kick},
      {"hit1", clips::hit1},
      {"hit2", clips::hit2},
      {"hit3", clips::hit3},
      {"blast", clips::blastThrown},
      {"hit_by_blast", clips::blastHit},
      {"ultimate", clips::beamRelease},
      {"charge_ultimate", clips::ultimateCharge},
  }};
  for (const auto& [from, to] : kNames)
    if (from == fighterClip) return to;
  if (fighterClip == "land") return clips::landing;
  return fighterClip;
}

ClipHandle SoundManager::BankHandle(std::string_view name) {
  AudioSystem* audio = AudioSystem::current();
  if (!audio || name.empty()) return nullptr;
  return audio->clip(name);
}

// --- lifecycle ---

void SoundManager::Awake() {
  // Every button clicks unless it plays its own sound.
  Button::defaultClickSound() = [] {
    // The manager is looked up at each click rather than captured, so a click without one is
    // silent.
    if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  };
  PlayMusic();
  _AudioEvent = CreateAus("AudioEvent", "");
}

void SoundManager::Start() {
  // Registered before the report, because the report lets the root go on to create the next
  // manager.
  setInstance(this);
  reportStartupComplete(gameObject());
}

// --- clips and channels ---

std::string SoundManager::GetClip(const Clips& clips) const {
  if (clips.empty()) return {};
  // The size is passed as the upper bound, so the index is valid only because range leaves that
  // bound out; a one-entry list gives 0.
  const int i = Engine::current().random().range(0, static_cast<int>(clips.size()));
  return clips[static_cast<std::size_t>(i)];
}

// With the two entries of game_start, index 1 gives "go" and index 2 is logged and gives an empty
// name, which PlayEffect then ignores.
std::string SoundManager::GetClipFollowIndex(const Clips& clips, std::int32_t index_clip) const {
  if (index_clip < 0 || static_cast<std::size_t>(index_clip) >= clips.size()) {
    Log::warning("SoundManager: no clip " + std::to_string(index_clip) + " in a list of " +
                 std::to_string(clips.size()));
    return {};
  }
  return clips[static_cast<std::size_t>(index_clip)];
}

Ref<AudioSource> SoundManager::CreateAus(const std::string& name, const std::string& clip) {
  GameObject& o = gameObject().scene().createObject(name, &gameObject());
  AudioSource& source = o.addComponent<AudioSource>();
  source.setLoop(true);
  source.setClip(BankHandle(clip));
  return &source;
}

void SoundManager::PlayEffect(const std::string& clip) {
  // The effects channel does not exist until Awake has run.
  if (!_AudioEvent) return;
  if (ClipHandle handle = BankHandle(clip)) _AudioEvent->playOneShot(handle);
}

// --- music and volume ---

void SoundManager::PlayMusic() {
  // The first call only makes the channel and does not start it; later calls change the track on
  // the same source.
  if (!backgroundMusic) {
    backgroundMusic = CreateAus("bgMusic", GetClip(musics));
    return;
  }
  // Both fades start together: the second decides, so the channel ends at full
  // volume after the fade time, playing the new track if it was playing.
  AudioSource& music = *backgroundMusic;
  tweenMember(music, &AudioSource::volume, &AudioSource::setVolume, 0.0f, kMusicFadeTime);
  music.setClip(BankHandle(GetClip(musics)));
  tweenMember(music, &AudioSource::volume, &AudioSource::setVolume, 1.0f, kMusicFadeTime);
}

void SoundManager::UpdateBGMusic() {
  const UserInformation* p = profile();
  if (!p || !backgroundMusic) return;
  if (p->mBGMusic == 1) {
    // Only a stopped channel is started, so calling this again with the setting on leaves the
    // running track alone.
    if (!backgroundMusic->isPlaying()) backgroundMusic->play();
  } else {
    backgroundMusic->stop();
  }
}

// The setting itself is not touched, so a later UpdateBGMusic brings the music back if it is still
// 1.
void SoundManager::StopBGMusic() {
  const UserInformation* p = profile();
  if (p && p->mBGMusic == 1 && backgroundMusic) backgroundMusic->stop();
}

void SoundManager::UpdateSound() {
  const UserInformation* p = profile();
  AudioSystem* audio = AudioSystem::current();
  // Exactly 1 means on; any other stored value mutes everything.
  if (p && audio) audio->setMasterVolume(p->mSound == 1 ? 1.0f : 0.0f);
}

// --- effects ---

void SoundManager::OnButtonClick() { PlayEffect(GetClipFollowIndex(button_click, 0)); }
// These indices are positions in button_click, so reordering that scene list changes which button
// makes which sound.
void SoundManager::OnButtonFight() { PlayEffect(GetClipFollowIndex(button_click, 1)); }
void SoundManager::OnButtonSelectMode() { PlayEffect(GetClipFollowIndex(button_click, 2)); }
void SoundManager::OnButtonBack() { PlayEffect(GetClipFollowIndex(button_click, 3)); }
void SoundManager::OnGameStart(std::int32_t index_clip) { PlayEffect(GetClipFollowIndex(game_start, index_clip)); }
void SoundManager::OnWarning() { PlayEffect(GetClip(warning)); }
void SoundManager::OnKOSound() { PlayEffect(GetClip(k_o)); }
void SoundManager::OnYouWinSound() { PlayEffect(GetClip(you_win)); }
void SoundManager::OnYouLoseSound() { PlayEffect(GetClip(you_lose)); }
void SoundManager::OnSpinSound() { PlayEffect(GetClip(spin_sound)); }

void SoundManager::describe(StateWriter& out) const {
  out.writeBool("musicPlaying", backgroundMusic && backgroundMusic->isPlaying());
  const AudioSystem* audio = AudioSystem::current();
  out.writeNumber("masterVolume", audio ? audio->masterVolume() : 1.0);
}

void SoundManager::LateUpdate() {
  // Looked up every frame, since the implementer belongs to the loaded scenes and may be absent.
  if (SceneSounds* sounds = SceneSounds::Find()) sounds->AttachSoundPlayers();
}

}  // namespace tempest
