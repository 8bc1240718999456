/*
 * Turns the text of an automation script into a list of typed commands, or into one error message
 * and no commands. Loading reads the file under a size limit and hands the text to the parser,
 * which takes it line by line: cut the comment, split into words, choose a branch by the first
 * word, check the argument count and then the values. The first failure is recorded with the
 * script's name and line number and ends the parse. Nothing is executed here; the commands are
 * data for a caller.
 */
#include "platform/automation/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <locale>
#include <optional>
#include <sstream>
#include <type_traits>

#include "platform/os/Clock.h"
#include "platform/storage/FileRead.h"

namespace tempest {

namespace {

// A word with its quotes already removed. `end` lets `expect` go back to the raw line and take
// what follows as it was typed.
struct Token {
  std::string text;
  std::size_t end = 0;  // offset just after the token in the line
};

// Splits a line into words; "double quoted" words may hold spaces. False on an
// unterminated quote.
bool tokenize(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Token t;
    // A quote groups words when it opens one; inside a word it is an ordinary character, so `a"b
    // c"` splits into `a"b` and `c"`.
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      t.text = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      t.text = std::string(line.substr(start, i - start));
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  return true;
}

// The one number reader of the language: decimal, an optional sign, fraction and
// exponent ("12", "-0.5", "+3", "1e-3"); nothing else in the word. `whole` asks for
// an integer. A value the type cannot hold is out of range, as is one outside
// lowest..highest.
enum class NumberRead { ok, notANumber, outOfRange };

// T is deduced from both bounds and the output together, so callers must pass all three as the
// same type, hence `std::int64_t{0}` and `0.0` at the calls. `out` is written on success alone; on
// failure the caller's value stays as it was.
template <class T>
NumberRead readNumber(std::string_view word, T lowest, T highest, T& out) {
  // std::from_chars takes a leading minus but no plus, so one plus is dropped first; "++3" is
  // still refused.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() == '+') return NumberRead::notANumber;
  T value{};
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec == std::errc::result_out_of_range) return NumberRead::outOfRange;
  // The whole word must be consumed: "12x" stops at the x, and "1.5" read as an integer stops at
  // the point.
  if (ec != std::errc() || end != word.data() + word.size()) return NumberRead::notANumber;
  // std::from_chars also accepts "inf" and "nan". They must go before the range check, because
  // comparisons with NaN are false and would let it through.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return NumberRead::notANumber;
  if (value < lowest || value > highest) return NumberRead::outOfRange;
  out = value;
  return NumberRead::ok;
}

// The classic locale keeps the digits free of grouping marks, whatever the global locale is.
template <class T>
std::string rangeText(T lowest, T highest) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << lowest << ".." << highest;
  return text.str();
}

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

Script parseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  int lineNumber = 0;
  std::size_t pos = 0;
  // `pos` may equal the size, which gives a last empty line after a final newline; size + 1 marks
  // the end. For "a\n" the passes start at 0 and 2, then `pos` becomes 3 and the loop stops.
  while (pos <= text.size() && script.ok()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNumber;
    // Files with CRLF line ends would otherwise leave a carriage return stuck to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // A '#' outside quotes starts a comment.
    bool quoted = false;
    // In `expect title text "#1" # note` the first # lies between quotes and stays, the second
    // cuts the line.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw = raw.substr(0, i);
        break;
      }
    }
    // Recording the error does not leave the loop by itself: callers must follow it with a break,
    // or the half-filled command would be appended below.
    const auto fail = [&](const std::string& message) {
      script.error = script.name + ":" + std::to_string(lineNumber) + ": " + message;
    };
    std::vector<Token> tokens;
    if (!tokenize(raw, tokens)) {
      fail("a quote is not closed");
      break;
    }
    // Blank and comment-only lines produce no command but have been counted, so later messages
    // still name the right line.
    if (tokens.empty()) continue;
    const std::string& word = tokens[0].text;
    const std::size_t args = tokens.size() - 1;
    ScriptCommand c;
    c.line = lineNumber;
    // Must run before `tokens[1]` and beyond are touched. The conditions below put it first in an
    // || chain, so a short line stops there.
    const auto wantArgs = [&](std::size_t n, const char* usage) {
      if (args == n) return true;
      fail(word + " takes " + (n == 0 ? std::string("no arguments") : std::to_string(n) + " argument" + (n > 1 ? "s" : "")) +
           " (" + usage + "), got " + std::to_string(args));
      return false;
    };
    // `text` as a number of `what` in lowest..highest, or a failure naming the line.
    const auto number = [&](const std::string& given, const char* what, auto lowest, auto highest, auto& out) {
      switch (readNumber(given, lowest, highest, out)) {
        case NumberRead::ok: return true;
        case NumberRead::notANumber: fail(word + " needs " + what + ", not '" + given + "'"); break;
        case NumberRead::outOfRange:
          // Stick errors quote both axes, whichever failed. Both tokens exist because the count
          // was checked beforehand.
          if (word == "stick") fail("stick values are -1..1, got " + tokens[1].text + " " + tokens[2].text);
          else fail(word + " needs " + what + ", not '" + given + "' (the range is " + rangeText(lowest, highest) + ")");
          break;
      }
      return false;
    };
    if (word == "frames") {
      c.kind = ScriptCommand::Kind::frames;
      if (!wantArgs(1, "frames N") ||
          !number(tokens[1].text, "a whole number of frames", std::int64_t{0}, kMaxScriptFrames, c.frames))
        break;
    } else if (word == "seconds") {
      c.kind = ScriptCommand::Kind::seconds;
      if (!wantArgs(1, "seconds S") || !number(tokens[1].text, "a number of seconds", 0.0, kMaxScriptSeconds, c.seconds))
        break;
    } else if (word == "touch" || word == "drag" || word == "stick") {
      c.kind = word == "touch" ? ScriptCommand::Kind::touch
               : word == "drag" ? ScriptCommand::Kind::drag
                                : ScriptCommand::Kind::stick;
      double x = 0, y = 0;
      if (!wantArgs(2, word == "stick" ? "stick X Y" : "X Y in 1280x720 reference coordinates")) break;
      // One branch serves three commands: stick axes run from -1 to 1, while touch and drag points
      // may go as far as the coordinate limit on either side of zero.
      const double reach = c.kind == ScriptCommand::Kind::stick ? 1.0 : kMaxScriptCoordinate;
      if (!number(tokens[1].text, "a number for X", -reach, reach, x) ||
          !number(tokens[2].text, "a number for Y", -reach, reach, y))
        break;
      // Read and range-checked as doubles, then narrowed to the point's floats.
      c.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (word == "release") {
      c.kind = ScriptCommand::Kind::release;
      if (!wantArgs(0, "release")) break;
    } else if (word == "click") {
      c.kind = ScriptCommand::Kind::click;
      if (!wantArgs(1, "click PATH")) break;
      c.target = tokens[1].text;
    } else if (word == "key") {
      c.kind = ScriptCommand::Kind::key;
      if (!wantArgs(2, "key NAME down|up|tap")) break;
      const auto key = keyFromName(tokens[1].text);
      if (!key) {
        fail("unknown key '" + tokens[1].text + "' (keys: a-z, 0-9, space, enter, escape, backspace, tab, delete, left, right, up, down, shift, ctrl, alt, f1-f12, back)");
        break;
      }
      c.key = *key;
      const std::string& action = tokens[2].text;
      if (action == "down") c.keyAction = ScriptCommand::KeyAction::down;
      else if (action == "up") c.keyAction = ScriptCommand::KeyAction::up;
      else if (action == "tap") c.keyAction = ScriptCommand::KeyAction::tap;
      else {
        fail("key needs down, up or tap, not '" + action + "'");
        break;
      }
    } else if (word == "pad") {
      c.kind = ScriptCommand::Kind::pad;
      if (!wantArgs(2, "pad BUTTON down|up|tap")) break;
      const auto button = gamepadButtonFromName(tokens[1].text);
      if (!button) {
        fail("unknown gamepad button '" + tokens[1].text + "' (buttons: " + gamepadButtonNames() + ")");
        break;
      }
      c.button = *button;
      const std::string& action = tokens[2].text;
      if (action == "down") c.keyAction = ScriptCommand::KeyAction::down;
      else if (action == "up") c.keyAction = ScriptCommand::KeyAction::up;
      else if (action == "tap") c.keyAction = ScriptCommand::KeyAction::tap;
      else {
        fail("pad needs down, up or tap, not '" + action + "'");
        break;
      }
    } else if (word == "screenshot" || word == "dump") {
      c.kind = word == "screenshot" ? ScriptCommand::Kind::screenshot : ScriptCommand::Kind::dump;
      if (!wantArgs(1, word == "screenshot" ? "screenshot FILE" : "dump FILE")) break;
      c.target = tokens[1].text;
    } else if (word == "expect") {
      c.kind = ScriptCommand::Kind::expect;
      // A minimum, not an exact count, since an unquoted text may run to several words.
      if (args < 3) {
        fail("expect takes PATH PROPERTY VALUE (PROPERTY: text, visible, interactable or fill)");
        break;
      }
      c.target = tokens[1].text;
      c.property = tokens[2].text;
      // The value is the rest of the line, so texts need no quotes.
      std::string rest = trim(raw.substr(tokens[2].end));
      // Quotes come off when the value is a single quoted word: `"Play now"` becomes `Play now`,
      // and `""` an empty text. With more words, as in `"A" "B"`, the quotes are part of the
      // expected text.
      if (args == 3 && rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = tokens[3].text;
      c.expected = rest;
      if (c.property == "visible" || c.property == "interactable") {
        if (c.expected != "true" && c.expected != "false") {
          fail("expect " + c.property + " needs true or false, not '" + c.expected + "'");
          break;
        }
      } else if (c.property == "fill") {
        // The whole remainder is read as the number, so `fill 0.5 x` fails.
        if (!number(c.expected, "a number", 0.0, 1.0, c.fill)) break;
      } else if (c.property != "text") {
        fail("expect cannot check '" + c.property + "' (it checks text, visible, interactable or fill)");
        break;
      }
    } else if (word == "back") {
      // Has no kind of its own: it is stored as a tap of the escape key.
      c.kind = ScriptCommand::Kind::key;
      if (!wantArgs(0, "back")) break;
      c.key = Key::escape;
      c.keyAction = ScriptCommand::KeyAction::tap;
    } else if (word == "expect-screen" || word == "expect-dialog") {
      c.kind = ScriptCommand::Kind::expectProbe;
      // Kept in a named string because wantArgs takes a plain pointer into it.
      const std::string usage = word + (word == "expect-screen" ? " NAME" : " NAME|none");
      if (!wantArgs(1, usage.c_str())) break;
      // The two commands share one kind, and the property tells them apart.
      c.property = word == "expect-screen" ? "screen" : "dialog";
      c.expected = tokens[1].text;
    } else if (word == "set") {
      c.kind = ScriptCommand::Kind::set;
      constexpr double kMaxSetValue = 1e9;  // what the game's setters take is theirs to check
      if (!wantArgs(3, "set TARGET PROPERTY N") ||
          !number(tokens[3].text, "a number for the value", -kMaxSetValue, kMaxSetValue, c.value))
        break;
      c.target = tokens[1].text;
      c.property = tokens[2].text;
    } else if (word == "clock") {
      // A bare `clock` gives an empty sub-command, which matches neither form and ends in the
      // usage message.
      const std::string sub = args >= 1 ? tokens[1].text : std::string();
      // The count belongs to the match, so `clock set` without a time also gets the usage message.
      if (sub == "set" && (args == 2 || args == 3)) {
        c.kind = ScriptCommand::Kind::clockSet;
        // The date and time may stand as two words or as one quoted.
        const std::string when = args == 3 ? tokens[2].text + " " + tokens[3].text : tokens[2].text;
        std::string why;
        const auto ticks = Clock::parseDateTime(when, why);
        if (!ticks) {
          fail("clock set needs a local time like \"2026-12-24 18:30:00\": " + why);
          break;
        }
        c.ticks = *ticks;
      } else if (sub == "advance" && args == 2) {
        // The bounds are symmetric, so a negative number of seconds is accepted too.
        c.kind = ScriptCommand::Kind::clockAdvance;
        if (!number(tokens[2].text, "a number of seconds", -kMaxScriptClockSeconds, kMaxScriptClockSeconds,
                    c.seconds))
          break;
      } else {
        fail("clock takes set \"YYYY-MM-DD HH:MM:SS\" or advance SECONDS");
        break;
      }
    } else if (word == "quit") {
      c.kind = ScriptCommand::Kind::quit;
      if (!wantArgs(0, "quit")) break;
    } else {
      fail("unknown command '" + word +
           "' (commands: frames, seconds, touch, drag, release, click, key, pad, stick, screenshot, dump, expect, set, back, expect-screen, expect-dialog, clock, quit)");
      break;
    }
    // Reached when no branch broke out, so the command is complete and its values are checked.
    script.commands.push_back(std::move(c));
  }
  // All or nothing: commands parsed before the bad line are dropped, so a caller cannot run half a
  // script.
  if (!script.ok()) script.commands.clear();
  return script;
}

// Parse errors carry the bare file name, while a failed read reports the full path and the reason.
// Both come back in the same `error` field, so callers have one place to look.
Script loadScript(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  std::string why;
  const std::optional<std::string> text = readRegularFile(path, kMaxScriptBytes, why);
  if (!text) {
    Script s;
    s.name = name;
    s.error = "cannot read script " + path + ": " + why;
    return s;
  }
  return parseScript(*text, name);
}

}  // namespace tempest
