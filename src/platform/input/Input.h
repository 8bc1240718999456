// What the player touches and presses, one frame at a time.
//
// Touches are fingers in window pixels (origin at the top left, y down); the mouse
// is finger 0, real touch fingers are 1 and up. Keys are held, went down this frame,
// or went up this frame; the back key is Escape on desktop and the phone's back
// button. The gamepad gives a left stick (x right, y up, each -1..1) and buttons,
// held, went down or went up like keys. The game reads keys and buttons through its
// named actions (InputMap), not one by one.
//
// Everything arrives through the same feeding calls, whoever feeds: the SDL backend
// (InputSystem), tests and scripts. Fed events take effect at the start of the next
// frame, in the order they were fed. Every press counts: a key, button or touch that
// goes down and up between two frames is pressed for the next frame (held, went
// down, began) and released the frame after, so every reader sees the press, and the
// UI a press and then a release.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace tempest {

enum class TouchPhase : std::uint8_t { began, moved, stationary, ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // pixels
  Vec2 deltaPosition{0, 0};  // since the last frame
  Vec2 startPosition{0, 0};  // where it went down
  TouchPhase phase = TouchPhase::began;
};

// One change of one finger, in the order it happened this frame (what the UI reads).
struct TouchEvent {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::began;  // began, moved or ended
  Vec2 position{0, 0};
};

class Input {
 public:
  static constexpr int kMouseFinger = 0;
  // The finger `click` uses, so a click never disturbs a finger a script holds down.
  static constexpr int kClickFinger = 99;
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

  // The running engine's input, or an inert one when no input system is installed.
  static Input& current();

  // --- this frame ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<TouchEvent>& touchEvents() const { return events_; }
  bool getKey(Key key) const { return held_[index(key)]; }
  bool getKeyDown(Key key) const { return down_[index(key)]; }
  bool getKeyUp(Key key) const { return up_[index(key)]; }
  // The back key went down this frame (Escape or the phone's back button).
  bool backKeyDown() const { return getKeyDown(Key::escape) || getKeyDown(Key::back); }
  Vec2 stick() const { return stick_; }
  bool getButton(GamepadButton b) const { return buttonsHeld_[index(b)]; }
  bool getButtonDown(GamepadButton b) const { return buttonsDown_[index(b)]; }
  bool getButtonUp(GamepadButton b) const { return buttonsUp_[index(b)]; }
  // Text typed this frame (UTF-8), for input fields.
  const std::string& typedText() const { return typed_; }
  // Mouse wheel this frame (x right, y away from the user).
  Vec2 wheel() const { return wheel_; }
  Vec2 mousePosition() const { return mouse_; }

  // --- feeding (applied at the start of the next frame) ---
  void touchDown(Vec2 pixels, int finger = kMouseFinger);
  void touchMove(Vec2 pixels, int finger = kMouseFinger);
  void touchUp(int finger = kMouseFinger);
  void pressKey(Key key);
  void releaseKey(Key key);
  void setStick(Vec2 value);
  void pressButton(GamepadButton b);
  void releaseButton(GamepadButton b);
  void typeText(std::string utf8);
  void scrollWheel(Vec2 amount);
  void moveMouse(Vec2 pixels);
  // Presses the centre of a widget (by object path or unique name) at the next
  // frame and releases it at the frame after. False, with `error` filled, when the
  // widget cannot be found or is not shown.
  bool click(std::string_view widget, std::string* error = nullptr);
  // Pixels of the current window for a point in reference coordinates (1280×720
  // stretched over the window, origin at the top left).
  Vec2 referenceToPixels(Vec2 reference) const;
  Vec2 pixelsToReference(Vec2 pixels) const;

  // --- used by the input system ---
  // Ends the last frame's edges, then applies the events due now.
  void beginFrame();
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }
  // Finds a widget's centre in pixels; installed by the UI.
  using WidgetLocator = std::function<bool(std::string_view path, Vec2& pixels, std::string& error)>;
  void setWidgetLocator(WidgetLocator locator) { locator_ = std::move(locator); }
  // Whether something (a focused input field) wants typed text.
  bool textInputWanted() const { return textWanted_; }
  void setTextInputWanted(bool on) { textWanted_ = on; }
  bool hasPendingEvents() const { return !queue_.empty(); }
  // Input events taken in so far (touches, keys, buttons, text, wheel, stick, mouse).
  std::uint64_t eventsApplied() const { return eventsApplied_; }

 private:
  struct Event {
    enum class Type { touchDown, touchMove, touchUp, keyDown, keyUp, stick, buttonDown, buttonUp, text, wheel, mouse };
    Type type = Type::touchDown;
    int finger = 0;
    Vec2 value{0, 0};
    Key key = Key::unknown;
    GamepadButton button = GamepadButton::a;
    std::string text;
    int delayFrames = 0;
  };
  template <class E>
  static std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  // What this frame's releases held back for the next frame.
  struct HeldBack {
    std::array<bool, static_cast<std::size_t>(Key::count)> keys{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::count)> buttons{};
    std::vector<int> fingers;
  };
  // True when `e` waits for the next frame: a release of what went down this frame,
  // or anything after such a release for the same key, button or finger.
  bool holdBack(const Event& e, HeldBack& heldBack) const;
  void apply(const Event& e);
  Touch* findTouch(int finger);

  std::vector<Touch> touches_;
  std::vector<TouchEvent> events_;
  std::array<bool, static_cast<std::size_t>(Key::count)> held_{}, down_{}, up_{};
  std::array<bool, static_cast<std::size_t>(GamepadButton::count)> buttonsHeld_{}, buttonsDown_{}, buttonsUp_{};
  Vec2 stick_{0, 0};
  Vec2 wheel_{0, 0};
  Vec2 mouse_{0, 0};
  std::string typed_;
  Vec2 screen_{kReferenceWidth, kReferenceHeight};
  std::vector<Event> queue_;
  WidgetLocator locator_;
  bool textWanted_ = false;
  std::uint64_t eventsApplied_ = 0;
};

}  // namespace tempest
