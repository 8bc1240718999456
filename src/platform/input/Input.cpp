/*
 * Turns fed input into a per-frame picture of touches, keys, buttons, stick, wheel and text. The
 * feeding calls just append to a queue; beginFrame() clears last frame's edges, then passes each
 * queued event through holdBack() and on to apply(), which changes the state that readers see.
 * Events that must wait go back into the queue for the next frame. Readers therefore see one
 * stable state between two beginFrame() calls, and nothing fed has an effect until the next one.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/input/InputSystem.h"

namespace tempest {

Input& Input::current() {
  if (EngineContext::exists())
    if (auto* system = EngineContext::current().system<InputSystem>()) return system->input();
  // Without an engine: an input of this thread that nothing feeds.
  thread_local Input inert;
  return inert;
}

namespace {
// A template because Input's event type is private: this free function cannot name it, but the
// member functions can pass it in.
template <class Event>
Event makeEvent(typename Event::Type type, int finger = 0, Vec2 value = {0, 0}, Key key = Key::unknown,
                GamepadButton button = GamepadButton::a) {
  Event e;
  e.type = type;
  e.finger = finger;
  e.value = value;
  e.key = key;
  e.button = button;
  return e;
}
}  // namespace

// Ended touches are skipped, so a finger that lifts and lands again in one frame gets a new entry
// beside the ended one. The pointer is valid only until touches_ next changes size.
Touch* Input::findTouch(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger && t.phase != TouchPhase::ended) return &t;
  return nullptr;
}

void Input::touchDown(Vec2 p, int finger) { queue_.push_back(makeEvent<Event>(Event::Type::touchDown, finger, p)); }
void Input::touchMove(Vec2 p, int finger) { queue_.push_back(makeEvent<Event>(Event::Type::touchMove, finger, p)); }
void Input::touchUp(int finger) { queue_.push_back(makeEvent<Event>(Event::Type::touchUp, finger)); }
void Input::pressKey(Key key) { queue_.push_back(makeEvent<Event>(Event::Type::keyDown, 0, {0, 0}, key)); }
void Input::releaseKey(Key key) { queue_.push_back(makeEvent<Event>(Event::Type::keyUp, 0, {0, 0}, key)); }
void Input::setStick(Vec2 value) { queue_.push_back(makeEvent<Event>(Event::Type::stick, 0, value)); }
void Input::pressButton(GamepadButton b) { queue_.push_back(makeEvent<Event>(Event::Type::buttonDown, 0, {0, 0}, Key::unknown, b)); }
void Input::releaseButton(GamepadButton b) { queue_.push_back(makeEvent<Event>(Event::Type::buttonUp, 0, {0, 0}, Key::unknown, b)); }
void Input::typeText(std::string utf8) {
  Event e = makeEvent<Event>(Event::Type::text);
  e.text = std::move(utf8);
  queue_.push_back(std::move(e));
}
void Input::scrollWheel(Vec2 amount) { queue_.push_back(makeEvent<Event>(Event::Type::wheel, 0, amount)); }
void Input::moveMouse(Vec2 p) { queue_.push_back(makeEvent<Event>(Event::Type::mouse, 0, p)); }

// The widget's position is looked up now, not when the press is applied, so a widget that moves in
// between is pressed at its old place. Nothing is queued on failure.
bool Input::click(std::string_view widget, std::string* error) {
  std::string why;
  Vec2 at{0, 0};
  if (!locator_) why = "there is no UI to click in";
  else if (!locator_(widget, at, why) && why.empty()) why = "cannot click " + std::string(widget);
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  queue_.push_back(makeEvent<Event>(Event::Type::touchDown, kClickFinger, at));
  Event up = makeEvent<Event>(Event::Type::touchUp, kClickFinger);
  // The next beginFrame() applies the press and counts this down to 0; the one after it applies
  // the release.
  up.delayFrames = 1;
  queue_.push_back(up);
  return true;
}

// Each axis scales on its own: in a 1920×1080 window the reference point (640, 360) becomes (960,
// 540).
Vec2 Input::referenceToPixels(Vec2 r) const {
  return {r.x * screen_.x / kReferenceWidth, r.y * screen_.y / kReferenceHeight};
}

Vec2 Input::pixelsToReference(Vec2 p) const {
  // The lower bound of 1 avoids a division by zero when the window has no size.
  return {p.x * kReferenceWidth / std::max(screen_.x, 1.0f), p.y * kReferenceHeight / std::max(screen_.y, 1.0f)};
}

void Input::beginFrame() {
  // An ended touch stays readable for the one frame in which it ended and is dropped here. Held
  // keys, held buttons, the stick and the mouse position carry over.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.deltaPosition = {0, 0};
  }
  events_.clear();
  down_.fill(false);
  up_.fill(false);
  buttonsDown_.fill(false);
  buttonsUp_.fill(false);
  typed_.clear();
  wheel_ = {0, 0};

  std::vector<Event> later;
  std::vector<Event> due;
  due.swap(queue_);
  HeldBack heldBack;
  for (Event& e : due) {
    if (e.delayFrames > 0) {
      --e.delayFrames;
      later.push_back(std::move(e));
    } else if (holdBack(e, heldBack)) {
      later.push_back(std::move(e));  // the next frame, before anything fed later
    } else {
      apply(e);
    }
  }
  // Events fed while applying (none today) stay behind the delayed ones.
  later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.swap(later);
}

// Relies on apply() having already run for the earlier events of this frame, since that sets the
// edges tested here. Feeding down, up, down for one key applies the first and holds the other two;
// the next frame applies both.
bool Input::holdBack(const Event& e, HeldBack& heldBack) const {
  // A release that follows its press within one frame waits for the next frame, and
  // so does everything after it for the same key, button or finger.
  switch (e.type) {
    case Event::Type::keyDown:
    case Event::Type::keyUp: {
      // A reference, so once a release is held the mark stays for the rest of this frame's events
      // and their order per key is kept.
      bool& held = heldBack.keys[index(e.key)];
      held = held || (e.type == Event::Type::keyUp && down_[index(e.key)]);
      return held;
    }
    case Event::Type::buttonDown:
    case Event::Type::buttonUp: {
      bool& held = heldBack.buttons[index(e.button)];
      held = held || (e.type == Event::Type::buttonUp && buttonsDown_[index(e.button)]);
      return held;
    }
    case Event::Type::touchDown:
    case Event::Type::touchMove:
    case Event::Type::touchUp: {
      const bool fingerHeld = std::find(heldBack.fingers.begin(), heldBack.fingers.end(), e.finger) !=
                              heldBack.fingers.end();
      if (fingerHeld) return true;
      if (e.type != Event::Type::touchUp) return false;
      // Only a touch that began this frame delays its release; an older one ends at once.
      for (const Touch& t : touches_)
        if (t.fingerId == e.finger && t.phase == TouchPhase::began) {
          heldBack.fingers.push_back(e.finger);
          return true;
        }
      return false;
    }
    default:
      return false;
  }
}

void Input::apply(const Event& e) {
  ++eventsApplied_;
  switch (e.type) {
    case Event::Type::touchDown: {
      // A second press of a finger that is already down counts as a move, so readers never get two
      // beginnings without an end between them.
      if (Touch* t = findTouch(e.finger)) {
        t->deltaPosition += e.value - t->position;
        t->position = e.value;
        if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
        events_.push_back({e.finger, TouchPhase::moved, e.value});
        break;
      }
      touches_.push_back({e.finger, e.value, {0, 0}, e.value, TouchPhase::began});
      events_.push_back({e.finger, TouchPhase::began, e.value});
      if (e.finger == kMouseFinger) mouse_ = e.value;
      break;
    }
    case Event::Type::touchMove: {
      // Set before the touch lookup, so the pointer position follows the mouse with no button
      // down.
      if (e.finger == kMouseFinger) mouse_ = e.value;
      Touch* t = findTouch(e.finger);
      if (!t) break;
      // Adds up over the frame and needs the old position, so it comes before the assignment:
      // moves from 10 to 14 to 20 give 4 + 6 = 10.
      t->deltaPosition += e.value - t->position;
      t->position = e.value;
      // A touch that began this frame keeps that phase even when it also moved; otherwise readers
      // of touches() would miss the press.
      if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
      events_.push_back({e.finger, TouchPhase::moved, e.value});
      break;
    }
    case Event::Type::touchUp: {
      Touch* t = findTouch(e.finger);
      if (!t) break;
      t->phase = TouchPhase::ended;
      // The release carries no position of its own, so the last known one is reported.
      events_.push_back({e.finger, TouchPhase::ended, t->position});
      break;
    }
    case Event::Type::keyDown:
      // A repeated press of a held key gives no new edge, and a release without a press gives none
      // either. Buttons follow the same rule.
      if (!held_[index(e.key)]) down_[index(e.key)] = true;
      held_[index(e.key)] = true;
      break;
    case Event::Type::keyUp:
      if (held_[index(e.key)]) up_[index(e.key)] = true;
      held_[index(e.key)] = false;
      break;
    case Event::Type::stick:
      // Each axis is limited separately, so a full diagonal stays (1, 1) and is longer than 1.
      stick_ = {std::clamp(e.value.x, -1.0f, 1.0f), std::clamp(e.value.y, -1.0f, 1.0f)};
      break;
    case Event::Type::buttonDown:
      if (!buttonsHeld_[index(e.button)]) buttonsDown_[index(e.button)] = true;
      buttonsHeld_[index(e.button)] = true;
      break;
    case Event::Type::buttonUp:
      if (buttonsHeld_[index(e.button)]) buttonsUp_[index(e.button)] = true;
      buttonsHeld_[index(e.button)] = false;
      break;
    case Event::Type::text:
      typed_ += e.text;
      break;
    case Event::Type::wheel:
      wheel_ += e.value;
      break;
    case Event::Type::mouse:
      mouse_ = e.value;
      break;
  }
}

}  // namespace tempest
