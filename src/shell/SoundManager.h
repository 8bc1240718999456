// The menu music and the interface and fight-announcement effects (registry accessor
// sSoundManager), among the objects kept for the whole run.
//
// Two channels, child objects of the manager: "bgMusic" loops one music track and
// "AudioEvent" fires one-shot clips that overlap freely. Two settings of the
// profile govern them: mBGMusic (1 on) plays or stops the music channel, mSound (1
// on) sets the master volume of everything, music and the fighters' sounds
// included, to 1 or 0.
//
// Clips are scene data: lists of clip names from the synthesised sound bank
// (platform/audio/SoundBank.h), resolved when played.
//
// The fighters' own sounds (attacks, hits, block, landing, blasts, the ultimate and
// the charge) are played by their Skill and Power components on their own sound
// objects; FighterSounds (below) gives those objects audio sources and plays what
// the components ask for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class AudioSource;

class SoundManager : public SingletonOf<SoundManager> {
 public:
  using Clips = std::vector<std::string>;

  // --- channels ---
  Ref<GameObject> backgroundMusic;  // "bgMusic"; made when the manager is created if the scene gives none
  Ref<GameObject> _AudioEvent;     // "AudioEvent"; always made when the manager is created

  // --- scene data ---
  Clips musics;
  Clips button_click;  // 0 click, 1 fight, 2 mode selection, 3 back
  Clips game_start;    // the fight-start announcements, by index
  Clips warning;
  Clips k_o;
  Clips you_win;
  Clips you_lose;
  Clips spin_sound;

  // The game's clips from the sound bank.
  static SoundManager& WithDefaultClips(SoundManager& manager);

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

  // A clip of `clips` at a uniformly random index; empty for an empty list.
  std::string GetClip(const Clips& clips) const;
  // clips[index_clip]; empty (logged) when there is no such entry.
  std::string GetClipFollowIndex(const Clips& clips, std::int32_t index_clip) const;
  // A new channel: a child object `name` with a looping, stopped source holding `clip`.
  Ref<GameObject> CreateAus(const std::string& name, const std::string& clip);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static constexpr double kMusicFadeTime = 1.0;

 private:
  void PlayEffect(const std::string& clip);
};

}  // namespace tempest
