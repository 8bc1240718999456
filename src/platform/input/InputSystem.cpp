/*
 * Drains SDL's event queue once per frame and turns it into calls on the Input it owns. Positions
 * reach Input in screen pixels, whether they come from the mouse or from touch. The mouse acts as
 * one fixed finger while its left button is down, and touches get small numbers of their own, kept
 * in fingers_ until they lift. beginFrame has a fixed order: screen size, events, Input's own
 * frame step, then the text input switch.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/Display.h"

namespace tempest {

namespace {

Key keyFromSdl(SDL_Keycode k) {
  // Each range maps by offset, so letters, digits and function keys must stay contiguous and in
  // this order in Key: SDLK_c is 2 past SDLK_a and gives Key::a + 2, which is Key::c.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_TAB: return Key::tab;
    case SDLK_DELETE: return Key::del;
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return Key::alt;
    case SDLK_AC_BACK: return Key::back;
    default: return Key::unknown;
  }
}

std::optional<GamepadButton> buttonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::a;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::b;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::x;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::leftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::rightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::dpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::dpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::dpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::dpadRight;
    default: return std::nullopt;
  }
}

// Scales a raw axis to about -1..1 and cuts out the dead zone. What is left is stretched, so the
// value grows from 0 at the zone's edge without a jump: raw 5000 is 0.15 and gives 0, raw 16384 is
// 0.5 and gives (0.5 - 0.18) / 0.82 = 0.39, raw 32767 gives 1.
float axisValue(Sint16 raw) {
  const float v = static_cast<float>(raw) / 32767.0f;
  constexpr float kDeadZone = 0.18f;
  if (std::fabs(v) < kDeadZone) return 0;
  return (v > 0 ? v - kDeadZone : v + kDeadZone) / (1 - kDeadZone);
}

}  // namespace

InputSystem::InputSystem(Display* display) : display_(display) {
  // Without these hints SDL may make mouse events out of touches and touches out of the mouse, and
  // one tap would arrive as two fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The flag records that this object started the subsystem, so shutdown() gives back only what
  // was taken here.
  if (display_ && display_->windowed()) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (display_) input_.setScreenSize({static_cast<float>(display_->width()), static_cast<float>(display_->height())});
  // textInputOn_ starts false and beginFrame() calls SDL only when the wanted state differs from
  // it, so SDL has to start in the off state too.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

InputSystem::~InputSystem() { shutdown(); }

void InputSystem::shutdown() {
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Cleared so that the destructor, which calls shutdown() again, does not quit the subsystem a
  // second time.
  controllersStarted_ = false;
}

void InputSystem::beginFrame() {
  // Must come before pumpEvents(), which multiplies touch positions by this size; after a resize
  // the old size would misplace them.
  if (display_) input_.setScreenSize({static_cast<float>(display_->width()), static_cast<float>(display_->height())});
  pumpEvents();
  input_.beginFrame();
  if (SDL_WasInit(SDL_INIT_VIDEO) && input_.textInputWanted() != textInputOn_) {
    textInputOn_ = input_.textInputWanted();
    if (textInputOn_) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void InputSystem::pumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  // SDL gives the mouse in window units and touches as fractions of the window, so they scale
  // differently: with a ratio of 2 a mouse x of 100 becomes 200, and on a screen 1280 wide a touch
  // x of 0.5 becomes 640.
  const float ratio = display_ ? display_->pixelRatio() : 1.0f;
  const Vec2 screen = input_.screenSize();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        if (EngineContext::exists()) EngineContext::current().requestQuit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
          input_.touchDown(Vec2(ev.button.x, ev.button.y) * ratio, Input::kMouseFinger);
          mouseDown_ = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was seen here.
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
          // The finger is moved first so that it lifts where the button was released, even if no
          // motion event came before.
          input_.touchMove(Vec2(ev.button.x, ev.button.y) * ratio, Input::kMouseFinger);
          input_.touchUp(Input::kMouseFinger);
          mouseDown_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        if (mouseDown_) input_.touchMove(Vec2(ev.motion.x, ev.motion.y) * ratio, Input::kMouseFinger);
        else input_.moveMouse(Vec2(ev.motion.x, ev.motion.y) * ratio);
        break;
      case SDL_MOUSEWHEEL:
        input_.scrollWheel({ev.wheel.preciseX, ev.wheel.preciseY});
        break;
      case SDL_FINGERDOWN: {
        // SDL's finger ids can be large and arbitrary, so each touch takes the next number from 1
        // up to just below Input::kClickFinger, then the count starts again at 1.
        const int finger = nextFinger_++;
        if (nextFinger_ >= Input::kClickFinger) nextFinger_ = 1;
        fingers_[ev.tfinger.fingerId] = finger;
        input_.touchDown({ev.tfinger.x * screen.x, ev.tfinger.y * screen.y}, finger);
        break;
      }
      case SDL_FINGERMOTION:
        // Motion for a finger whose press was not recorded is dropped.
        if (auto it = fingers_.find(ev.tfinger.fingerId); it != fingers_.end())
          input_.touchMove({ev.tfinger.x * screen.x, ev.tfinger.y * screen.y}, it->second);
        break;
      case SDL_FINGERUP:
        if (auto it = fingers_.find(ev.tfinger.fingerId); it != fingers_.end()) {
          input_.touchMove({ev.tfinger.x * screen.x, ev.tfinger.y * screen.y}, it->second);
          input_.touchUp(it->second);
          fingers_.erase(it);
        }
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a key held down counts as one press.
        if (!ev.key.repeat)
          if (Key k = keyFromSdl(ev.key.keysym.sym); k != Key::unknown) input_.pressKey(k);
        break;
      case SDL_KEYUP:
        if (Key k = keyFromSdl(ev.key.keysym.sym); k != Key::unknown) input_.releaseKey(k);
        break;
      case SDL_TEXTINPUT:
        input_.typeText(ev.text.text);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL sends axis and button events only for opened controllers. Here `which` is a device
        // index, while in the axis events below it is an instance id.
        if (controllersStarted_) SDL_GameControllerOpen(ev.cdevice.which);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // An event carries one axis, but setStick takes both, so the pair is read from the
        // controller again. SDL's y grows downward and is negated: a stick pushed fully up gives
        // about +1.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.caxis.which))
            input_.setStick({axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                             -axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))});
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (auto b = buttonFromSdl(ev.cbutton.button)) input_.pressButton(*b);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (auto b = buttonFromSdl(ev.cbutton.button)) input_.releaseButton(*b);
        break;
      case SDL_WINDOWEVENT:
        // Counted only for activity(); nothing is passed to Input.
        ++windowEvents_;
        break;
      default:
        break;
    }
  }
}

}  // namespace tempest
