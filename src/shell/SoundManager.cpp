#include "shell/SoundManager.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tempest {

SoundManager* CSingleTons::sSoundManager() { return SoundManager::Instance(); }

SoundManager& SoundManager::WithDefaultClips(SoundManager& manager) {
  manager.musics = {"music_1", "music_2", "music_3"};
  manager.button_click = {"click", "fight", "select_mode", "back"};
  manager.game_start = {"ready", "go"};
  manager.warning = {"warning"};
  manager.k_o = {"ko"};
  manager.you_win = {"you_win"};
  manager.you_lose = {"you_lose"};
  manager.spin_sound = {"wheel_spin"};
  return manager;
}

std::string SoundManager::GetClip(const Clips& clips) const {
  if (clips.empty()) return {};
  const int i = Engine::current().random().range(0, static_cast<int>(clips.size()));
  return clips[static_cast<std::size_t>(i)];
}

std::string SoundManager::GetClipFollowIndex(const Clips& clips, std::int32_t index_clip) const {
  if (index_clip < 0 || static_cast<std::size_t>(index_clip) >= clips.size()) {
    Log::warning("SoundManager: no clip " + std::to_string(index_clip));
    return {};
  }
  return clips[static_cast<std::size_t>(index_clip)];
}

void SoundManager::PlayMusic() {}
void SoundManager::UpdateBGMusic() {}
void SoundManager::StopBGMusic() {}
void SoundManager::UpdateSound() {}
void SoundManager::PlayEffect(const std::string&) {}
Ref<GameObject> SoundManager::CreateAus(const std::string&, const std::string&) { return {}; }

void SoundManager::OnButtonClick() { PlayEffect(GetClipFollowIndex(button_click, 0)); }
void SoundManager::OnButtonFight() { PlayEffect(GetClipFollowIndex(button_click, 1)); }
void SoundManager::OnButtonSelectMode() { PlayEffect(GetClipFollowIndex(button_click, 2)); }
void SoundManager::OnButtonBack() { PlayEffect(GetClipFollowIndex(button_click, 3)); }
void SoundManager::OnGameStart(std::int32_t index_clip) { PlayEffect(GetClipFollowIndex(game_start, index_clip)); }
void SoundManager::OnWarning() { PlayEffect(GetClip(warning)); }
void SoundManager::OnKOSound() { PlayEffect(GetClip(k_o)); }
void SoundManager::OnYouWinSound() { PlayEffect(GetClip(you_win)); }
void SoundManager::OnYouLoseSound() { PlayEffect(GetClip(you_lose)); }
void SoundManager::OnSpinSound() { PlayEffect(GetClip(spin_sound)); }

void SoundManager::Awake() {}
void SoundManager::Start() {}
void SoundManager::LateUpdate() {}

}  // namespace tempest
