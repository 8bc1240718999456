// The economy's screens as the game builds them, in a headless engine with a store
// that can be "killed" (only what was committed survives), a clock the test sets,
// plain dialogs that show their title and text, and the profile, screen and dialog
// managers.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "content/screens/ScreenList.h"
#include "platform/device/Device.h"
#include "platform/os/Clock.h"
#include "platform/storage/MemoryStore.h"
#include "platform/ui/PresentationFixture.h"
#include "profile/ItemManager.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIDialogue.h"
#include "shell/UIManager.h"

namespace tempest::testing {

// Keeps a copy of what was committed: the state a kill of the process would leave.
class KillableStore final : public MemoryStore {
 public:
  int commits = 0;
  MemoryStore durable;

 protected:
  bool commit() override {
    ++commits;
    for (const std::string& k : keys()) {
      if (auto s = getString(k)) durable.setString(k, *s);
      else if (auto i = getInt(k)) durable.setInt(k, *i);
    }
    return true;
  }
};

// A clock the test sets, safe to read from the countdown's worker; it notes which
// threads read it.
class SharedClock final : public Clock {
 public:
  explicit SharedClock(Ticks start) : now_(start) {}
  Ticks now() const override {
    if (std::this_thread::get_id() != main_) readOffMain_ = true;
    return now_.load();
  }
  void set(Ticks t) { now_ = t; }
  void advanceSeconds(double s) { now_ += static_cast<Ticks>(s * static_cast<double>(kTicksPerSecond)); }
  bool readOffMain() const { return readOffMain_; }

 private:
  std::atomic<Ticks> now_;
  std::thread::id main_ = std::this_thread::get_id();
  mutable std::atomic<bool> readOffMain_{false};
};

class PlainDialog : public ComponentOf<PlainDialog, UIDialogue> {};

class StoreScreensTest : public PresentationTest {
 protected:
  static constexpr Ticks kStart = 638'000'000'000'000'000ull;  // a moment in 2022

  explicit StoreScreensTest(int width = 1280, int height = 720) : PresentationTest(width, height) {
    auto kv = std::make_unique<KillableStore>();
    store = kv.get();
    engine().setStore(std::move(kv));
    auto c = std::make_unique<SharedClock>(kStart);
    clock = c.get();
    engine().setClock(std::move(c));
    engine().state<ConnectivitySettings>().offline = true;
    device = &engine().addSystem<Device>(DeviceConfig{});
    GameObject& services = scene().createObject("Services");
    users = &services.addComponent<UserManager>();
    services.addComponent<ItemManager>();
    dialogs = &services.addComponent<DialogueManager>();
    ui = &services.addComponent<UIManager>();
    BuildScreens(*ui);
    for (DialogueID id : {DialogueID::dialogue_ok, DialogueID::dialogue_confirm, DialogueID::dialogue_yes_no,
                          DialogueID::dialogue_gospin, DialogueID::dialogue_warningzenipack,
                          DialogueID::dialogue_warningdiamondpack, DialogueID::dialogue_watchads_shop}) {
      GameObject& d = ui::canvas(scene(), std::string(enumName(id)));
      PlainDialog& plain = d.addComponent<PlainDialog>();
      plain.txtTitle = &ui::text(d, "txtTitle", ui::Place::fill(), "");
      plain.txtContent = &ui::text(d, "txtContent", ui::Place::fill(), "");
      dialogs->AddDialogue(d);
    }
    engine().stepFrames(1);
    ui->NextScreen(ButtonID::home);
    engine().stepFrames(1);
  }
  ~StoreScreensTest() override { engine().setStore(nullptr); }

  UserInformation& profile() { return users->profiles; }
  GameObject& screen(ButtonID id) { return *ui->FindScreen(id); }
  // The widget at `path` below `root` ("List/Viewport/Content/...").
  template <class T>
  T& at(GameObject& root, const std::string& path) {
    GameObject* o = root.find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // A player's press: nothing unless the button is shown and pressable.
  bool press(Button& b) {
    if (!b.gameObject().activeInHierarchy() || !b.isInteractable()) return false;
    if (b.clickSound) b.clickSound();
    b.onClick.invoke();
    engine().stepFrames(1);
    return true;
  }
  std::string topDialog() const {
    const GameObject* top = dialogs->TopDialogue();
    return top ? top->name() : "none";
  }
  std::string dialogText() const {
    const GameObject* top = dialogs->TopDialogue();
    const UIDialogue* d = top ? top->getComponent<UIDialogue>() : nullptr;
    return d && d->txtContent ? d->txtContent->text : "";
  }
  // The profile a new run would load from what was committed.
  UserInformation durableProfile() const {
    auto text = store->durable.getString(UserManager::kProfileKey);
    if (!text) return UserInformation();
    return UserInformation::CreateFromJson(*text).value_or(UserInformation());
  }

  Device* device = nullptr;
  KillableStore* store = nullptr;
  SharedClock* clock = nullptr;
  UserManager* users = nullptr;
  DialogueManager* dialogs = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace tempest::testing
