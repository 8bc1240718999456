// The game for the menu benchmarks: from its first scene, headless and offline on the
// software renderer, with a store in memory (today's daily reward claimed), stepped
// until the home screen is shown.
#pragma once

#include <memory>
#include <string>

#include "app/GameApp.h"
#include "content/startup/AppScenes.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/MemoryStore.h"
#include "shell/UIManager.h"

namespace tempest::bench {

struct MenuGame {
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;

  // `settleFrames` more frames run once home is shown (its displays and entrance).
  explicit MenuGame(int renderThreads = 1, int settleFrames = 5) {
    EngineConfig config;
    config.headless = true;
    engine = std::make_unique<Engine>(config);
    // Today's daily reward already claimed, so the start-up stops at home.
    auto store = std::make_unique<MemoryStore>();
    store->setString(std::string(UIManager::kDailyRewardKey) + std::to_string(engine->clock().dayOfYear()),
                     UIManager::kDailyRewardKey);
    engine->setStore(std::move(store));
    PresentationOptions view;
    view.headless = true;
    view.drawEveryFrame = true;  // as the menus are drawn
    view.renderThreads = renderThreads;
    render = &app::installGameSystems(*engine, view).render;
    engine->state<ConnectivitySettings>().offline = true;
    installAppScenes(*engine);
    engine->scenes().loadScene(GameScenes::services);
    for (int i = 0; i < 200 && !atHome(); ++i) engine->step();
    engine->stepFrames(settleFrames);
    if (AudioSystem* audio = AudioSystem::current()) audio->waitForClips(true);
  }
  bool atHome() const {
    const Engine::Scope scope(*engine);
    const UIManager* ui = UIManager::Instance();
    return ui && ui->CompareToCurrent(ButtonID::home);
  }
};

}  // namespace tempest::bench
