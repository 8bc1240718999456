// Feeds SDL's events into Input at the start of every frame.
//
// Mouse, touch, keyboard, text and game controllers become Input feeding calls
// (the same ones tests use), so one path serves the player and the tests. Closing
// the window asks the engine to quit. Game controllers are only opened with a
// window: headless runs never touch the device layer.
#pragma once

#include <cstdint>
#include <map>

#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"

namespace tempest {

class Display;

class InputSystem : public EngineSystem {
 public:
  // `display` gives the window size and pixel ratio; null: a 1280×720 screen.
  explicit InputSystem(Display* display);
  ~InputSystem() override;

  Input& input() { return input_; }
  // Grows with every input event and every window event (shown, exposed, resized):
  // whatever may change the picture from outside the game.
  std::uint64_t activity() const { return input_.eventsApplied() + windowEvents_; }
  void beginFrame() override;
  void shutdown() override;

 private:
  void pumpEvents();

  Input input_;
  Display* display_;
  bool controllersStarted_ = false;
  bool textInputOn_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL finger id → our finger number
  int nextFinger_ = 1;
  bool mouseDown_ = false;
  std::uint64_t windowEvents_ = 0;
};

}  // namespace tempest
