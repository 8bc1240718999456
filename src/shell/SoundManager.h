// The menu music and the interface and fight-announcement effects (registry accessor
// sSoundManager), among the objects kept for the whole run.
//
// Two channels, child objects of the manager: "bgMusic" loops one music track and
// "AudioEvent" fires one-shot clips that overlap freely. Two settings of the
// profile govern them: mBGMusic (1 on) plays or stops the music channel, mSound (1
// on) sets the master volume of everything, music and the fighters' sounds
// included, to 1 or 0. Without a profile manager these operations do nothing.
//
// Clips are scene data: lists of clip names of the synthesised sound bank
// (content/sounds/SoundBank.h), looked up when played. Without an audio system
// nothing sounds and nothing fails.
//
// The fighters' own sounds. Their Power and Skill components ask for sounds by clip
// name on sound objects of their own (the charge loop and its start, attacks, hits,
// block, landing, blasts, the ultimate). Every frame the manager lets the match
// (SceneSounds) give each of its two fighters a FighterSounds, which puts audio
// sources on those objects and plays what was asked for since the last frame, under
// the same master volume.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"
#include "platform/audio/AudioSource.h"

namespace tempest {

class SoundManager : public SingletonOf<SoundManager> {
 public:
  using Clips = std::vector<std::string>;

  // --- channels ---
  Ref<AudioSource> backgroundMusic;  // "bgMusic"; made when the manager is created if the scene gives none
  Ref<AudioSource> _AudioEvent;      // "AudioEvent"; always made when the manager is created

  // --- scene data: the game's clips by default ---
  Clips musics{"music_1", "music_2", "music_3"};
  Clips button_click{"click", "fight", "select_mode", "back"};  // click, fight, mode selection, back
  Clips game_start{"ready", "go"};  // the fight-start announcements, by index
  Clips warning{"warning"};
  Clips k_o{"ko"};
  Clips you_win{"you_win"};
  Clips you_lose{"you_lose"};
  Clips spin_sound{"wheel_spin"};

  SoundManager() = default;
  SoundManager(const SoundManager& other) = default;

  // --- music and volume ---
  void PlayMusic();
  void UpdateBGMusic();
  void StopBGMusic();
  void UpdateSound();

  // --- one-shot effects on the effects channel ---
  void OnButtonClick();
  void OnButtonFight();
  void OnButtonSelectMode();
  void OnButtonBack();
  void OnGameStart(std::int32_t index_clip);
  void OnWarning();
  void OnKOSound();
  void OnYouWinSound();
  void OnYouLoseSound();
  void OnSpinSound();

  // A clip name of `clips` at a uniformly random index; empty for an empty list.
  std::string GetClip(const Clips& clips) const;
  // clips[index_clip]; empty (logged) when there is no such entry.
  std::string GetClipFollowIndex(const Clips& clips, std::int32_t index_clip) const;
  // A new channel: a child object `name` with a looping, stopped source holding `clip`
  // (none for an empty name).
  Ref<AudioSource> CreateAus(const std::string& name, const std::string& clip);

  // The sound bank's clip for a name a fighter's components use ("attack1" → punch);
  // a bank name stands for itself.
  static std::string_view BankClip(std::string_view fighterClip);
  // The sound bank's clip `name`; none without an audio system or for an empty name.
  static ClipHandle BankHandle(std::string_view name);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void describe(StateWriter& out) const override;

  static constexpr double kMusicFadeTime = 1.0;

 private:
  void PlayEffect(const std::string& clip);
};

}  // namespace tempest
