/*
 * Turns one button click into a versus match. QuickFightClick completes the choices in
 * UserManager's own profile, draws an enemy there and saves, and then asks UIManager for the game
 * scene. That order matters, because a choice made after SaveData would be missing from the save.
 */
#include "modes/QuickFight.h"

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/UserManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
constexpr int kFirstFighter = 1, kLastFighter = 15;

bool playable(const std::string& name) {
  const auto id = parseEnum<CharacterIDs>(name);
  return id && static_cast<int>(*id) >= kFirstFighter && static_cast<int>(*id) <= kLastFighter;
}
}  // namespace

void QuickFight::Start() {
  if (!btnQuickFight) btnQuickFight = gameObject().getComponent<Button>();
  if (!btnQuickFight) return;
  btnQuickFight->clickSound = [] {
    if (SoundManager* sound = sSoundManager()) sound->OnButtonFight();
  };
  const Ref<QuickFight> self(this);
  btnQuickFight->onClick.addListener([self] {
    if (self) self->QuickFightClick();
  });
}

void QuickFight::QuickFightClick() {
  UserManager* users = sUserManager();
  UIManager* ui = sUIManager();
  if (!users || !ui) return;
  {
    StoreBatch batch(Engine::current().store());
    UserInformation& p = users->profiles;
    // An unknown name or an id outside 1 to 15 is replaced. With a playable fighter, say id 4, the
    // pool below holds the other 14 ids.
    if (!playable(p.mPlayerChar)) p.mPlayerChar = std::string(enumName(CharacterIDs::tarvo));
    p.mSelectedMode.mode_id = Mode::versus;
    if (p.mSelectedMode.currDiff.difficulty_id == Difficulty::none) p.mSelectedMode.currDiff.difficulty_id = Difficulty::easy;
    std::vector<std::string> pool;
    for (int id = kFirstFighter; id <= kLastFighter; ++id) {
      std::string name(enumName(static_cast<CharacterIDs>(id)));
      if (name != p.mPlayerChar) pool.push_back(std::move(name));
    }
    // The result is used directly as an index, so the upper bound has to be exclusive.
    p.mEnemyChar = pool[static_cast<std::size_t>(Engine::current().random().range(0, static_cast<int>(pool.size())))];
    users->SaveData();
    batch.commit();
  }
  ui->LoadGameScene();
}

}  // namespace tempest
