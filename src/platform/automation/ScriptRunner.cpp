/*
 * Plays a parsed script against the engine. run() turns away a script that did not parse or that
 * sets an unknown property, then hands the commands in order to execute(). Input commands only
 * change the Input state; engine frames run in step(), which also counts and paces them. A command
 * that fails goes through fail(), and the false it returns travels back up to end the loop in
 * run(). result_ and stopped_ are not reset, so one runner serves one run.
 */
#include "platform/automation/ScriptRunner.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/automation/ScriptProbes.h"
#include "platform/automation/ScriptSetters.h"
#include "platform/automation/StateDump.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/ScrollViews.h"

namespace tempest {

namespace {

// Absolute difference allowed by `expect fill`: for an expected 0.5, an amount of 0.504 passes and
// 0.51 fails.
constexpr float kFillTolerance = 0.005f;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The classic locale keeps the decimal point a dot whatever the global locale is. The stream's
// default precision leaves six significant digits, so 0.3333333 reads 0.333333.
std::string number(double v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

// The text a widget shows: its own text, an input field's text, or its label's.
bool shownText(const GameObject& o, std::string& out) {
  // The field comes before any label: an empty field counts as showing the empty text, and the
  // labels below it are not searched.
  if (const auto* field = o.getComponent<InputField>()) {
    out = field->text();
    return true;
  }
  if (const auto* t = o.getComponent<Text>()) {
    out = t->text;
    return true;
  }
  // Depth first in child order, so the first text found wins, whether or not that child is
  // visible.
  for (const Transform* child : o.transform().children())
    if (shownText(child->gameObject(), out)) return true;
  return false;
}

// The fill of a bar: the object's own filled image, else the first filled one below.
const Image* filledImage(const GameObject& o) {
  // An unfilled image of the object is kept as the fallback when nothing below is filled. Since a
  // recursive call can return such a fallback too, the loop checks the fill method again before it
  // accepts a child's image. Null means that the object has no image of its own and no filled one
  // below.
  const Image* own = o.getComponent<Image>();
  if (own && own->fillMethod != FillMethod::none) return own;
  for (const Transform* child : o.transform().children())
    if (const Image* below = filledImage(child->gameObject()); below && below->fillMethod != FillMethod::none) return below;
  return own;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script) : engine_(engine), script_(std::move(script)) {}

// The result is always false, so that a caller can record the failure and leave in one statement.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& message) {
  result_.exitCode = 1;
  result_.message = script_.name + ":" + std::to_string(c.line) + ": " + message;
  stopped_ = true;
  return false;
}

// True only when all the frames ran and the game has not asked to quit; false tells the caller to
// give up the rest of its command.
bool ScriptRunner::step(std::int64_t frames) {
  using SteadyClock = std::chrono::steady_clock;
  const auto seconds = [] { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); };
  const EngineConfig& config = engine_.config();
  for (std::int64_t i = 0; i < frames; ++i) {
    if (engine_.quitRequested()) {
      result_.quitRequested = true;
      stopped_ = true;
      return false;
    }
    // The limit is compared with the engine's own frame count, which includes frames run before
    // the script; a negative limit means none. Reaching it leaves the exit code at 0.
    if (config.maxFrames >= 0 && engine_.time().frameCount() >= config.maxFrames) {
      Log::info("script stopped at the frame limit (" + std::to_string(config.maxFrames) + " frames)");
      stopped_ = true;
      return false;
    }
    engine_.step();
    ++result_.frames;
    if (config.paced) {
      const double now = seconds();
      // The due time advances by a fixed frame time, so small sleep errors do not add up. On the
      // first frame, or when more than four frame times behind (0.08 s at 0.02 s a frame), it
      // restarts from now; otherwise a long stall would be followed by a burst of frames without
      // sleep.
      if (nextFrameAt_ < 0 || now - nextFrameAt_ > 4 * config.frameTime) nextFrameAt_ = now;
      nextFrameAt_ += config.frameTime;
      if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
    }
  }
  // The check in the loop comes before each frame, so a quit asked for during the last one is
  // caught here, before the next command runs.
  if (engine_.quitRequested()) {
    result_.quitRequested = true;
    stopped_ = true;
    return false;
  }
  return true;
}

// Text must match exactly, including case and spaces. A widget that cannot be found fails the
// command whatever the property, even `visible false`.
bool ScriptRunner::expect(const ScriptCommand& c) {
  std::string why;
  GameObject* o = findObject(c.target, &why);
  const std::string what = "expect " + c.target + " " + c.property;
  if (!o) return fail(c, what + ": " + why);
  if (c.property == "text") {
    std::string actual;
    if (!shownText(*o, actual)) return fail(c, what + ": " + o->path() + " shows no text");
    if (actual != c.expected) return fail(c, what + ": expected " + quoted(c.expected) + ", got " + quoted(actual));
  } else if (c.property == "visible" || c.property == "interactable") {
    const bool want = c.expected == "true";
    const bool actual = c.property == "visible" ? isShown(*o) : isInteractable(*o);
    if (actual != want)
      return fail(c, what + ": expected " + c.expected + ", got " + (actual ? "true" : "false"));
  } else if (c.property == "fill") {
    const Image* image = filledImage(*o);
    if (!image) return fail(c, what + ": " + o->path() + " has no image");
    if (std::fabs(image->fillAmount - c.fill) > kFillTolerance)
      return fail(c, what + ": expected " + c.expected + ", got " + number(image->fillAmount));
  }
  return true;
}

// A probe registered with an empty function counts as missing, since calling it would throw.
bool ScriptRunner::expectProbe(const ScriptCommand& c) {
  const std::string what = "expect-" + c.property;
  const auto& probes = engine_.state<ScriptProbes>().probes;
  const auto probe = probes.find(c.property);
  if (probe == probes.end() || !probe->second) return fail(c, what + ": the game has no " + c.property + " to read");
  // Trims spaces and tabs and lowers the case, so " Home" equals "home". The cast to unsigned char
  // is needed because tolower is undefined for negative char values.
  const auto folded = [](std::string s) {
    const auto first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t");
    s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  const std::string actual = probe->second();
  if (folded(actual) != folded(c.expected))
    return fail(c, what + ": expected " + quoted(c.expected) + ", got " + quoted(actual));
  return true;
}

bool ScriptRunner::execute(const ScriptCommand& c) {
  Input& input = Input::current();
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::frames:
      return step(c.frames);
    case Kind::seconds: {
      // The small allowance absorbs rounding: if ten frames of 0.1 s add up to 0.9999999999999999,
      // `seconds 1` ends there instead of running an eleventh frame.
      const double end = engine_.time().unscaledTime() + c.seconds - 1e-9;
      while (engine_.time().unscaledTime() < end)
        if (!step(1)) return false;
      return true;
    }
    case Kind::touch:
      input.touchDown(input.referenceToPixels(c.point));
      return true;
    case Kind::drag:
      input.touchMove(input.referenceToPixels(c.point));
      return true;
    case Kind::release:
      input.touchUp();
      return true;
    case Kind::click: {
      std::string why;
      if (!input.click(c.target, &why)) return fail(c, "click " + c.target + ": " + why);
      return step(2);
    }
    case Kind::key:
      if (c.keyAction == ScriptCommand::KeyAction::down) input.pressKey(c.key);
      else if (c.keyAction == ScriptCommand::KeyAction::up) input.releaseKey(c.key);
      else {
        // The first frame sees the key down and the second sees it released. When the script is
        // stopped during the first, the release is not sent.
        input.pressKey(c.key);
        if (!step(1)) return false;
        input.releaseKey(c.key);
        return step(1);
      }
      return true;
    case Kind::pad:
      if (c.keyAction == ScriptCommand::KeyAction::down) input.pressButton(c.button);
      else if (c.keyAction == ScriptCommand::KeyAction::up) input.releaseButton(c.button);
      else {
        input.pressButton(c.button);
        if (!step(1)) return false;
        input.releaseButton(c.button);
        return step(1);
      }
      return true;
    case Kind::stick:
      input.setStick(c.point);
      return true;
    case Kind::screenshot: {
      RenderSystem* render = engine_.system<RenderSystem>();
      if (!render) return fail(c, "screenshot: nothing is drawn (no render system)");
      std::string why;
      if (!render->saveScreenshot(c.target, &why)) return fail(c, "screenshot: " + why);
      Log::info("screenshot written: " + c.target);
      return true;
    }
    case Kind::dump: {
      std::string why;
      if (!writeStateDump(engine_, c.target, &why)) return fail(c, "dump: " + why);
      return true;
    }
    case Kind::clockSet:
      engine_.startClockAt(c.ticks);
      Log::info("clock set to " + Clock::dateTimeTextOf(engine_.clock().now()));
      return true;
    case Kind::clockAdvance:
      // An adjustable clock already in place is moved; otherwise one is started at the current
      // moment shifted by the given seconds.
      if (AdjustableClock* clock = engine_.adjustableClock()) clock->advanceSeconds(c.seconds);
      else engine_.startClockAt(shiftTicks(engine_.clock().now(), ticksOfSeconds(c.seconds)));
      Log::info("clock advanced to " + Clock::dateTimeTextOf(engine_.clock().now()));
      return true;
    case Kind::expect:
      return expect(c);
    case Kind::expectProbe:
      return expectProbe(c);
    case Kind::set: {
      // Looked up anew for each command, as find() points into a vector that a later add() may
      // reallocate.
      ScriptSetters* setters = engine_.system<ScriptSetters>();
      const ScriptSetters::Setter* setter = setters ? setters->find(c.property) : nullptr;
      std::string why;
      if (!setter) return fail(c, "set: nothing sets '" + c.property + "'");
      if (!(*setter)(c.target, c.value, why)) return fail(c, "set " + c.target + " " + c.property + ": " + why);
      return true;
    }
    case Kind::quit:
      // Asks the engine to quit as well as ending the script; the exit code stays 0.
      engine_.requestQuit();
      result_.quitRequested = true;
      stopped_ = true;
      return false;
  }
  return true;
}

ScriptResult ScriptRunner::run() {
  // The parse error already carries the script name and line, so it is copied as it is rather than
  // passed through fail().
  if (!script_.ok()) {
    result_.exitCode = 1;
    result_.message = script_.error;
    return result_;
  }
  // A property nothing sets is reported before anything runs, like a bad argument.
  const ScriptSetters* setters = engine_.system<ScriptSetters>();
  // Going through all the commands first means a wrong property on the last line fails with no
  // frame run. The game must therefore have added its setters before run(); with none installed,
  // the first `set` fails.
  for (const ScriptCommand& c : script_.commands) {
    if (c.kind != ScriptCommand::Kind::set || (setters && setters->find(c.property))) continue;
    std::string known;
    for (const std::string& p : setters ? setters->properties() : std::vector<std::string>{})
      known += (known.empty() ? "" : ", ") + p;
    fail(c, "set cannot set '" + c.property + "' (" + (known.empty() ? "nothing can be set here" : "it sets " + known) + ")");
    return result_;
  }
  for (const ScriptCommand& c : script_.commands) {
    if (!execute(c) || stopped_) break;
  }
  return result_;
}

}  // namespace tempest
