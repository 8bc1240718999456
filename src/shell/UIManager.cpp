#include "shell/UIManager.h"

namespace tempest {

UIManager* CSingleTons::sUIManager() { return UIManager::Instance(); }

RoutineHandle UIManager::DelayAction(float time, std::function<void()> callback) {
  return delayAction(time, std::move(callback));
}

}  // namespace tempest
