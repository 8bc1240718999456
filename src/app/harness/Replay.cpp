/*
 * Turns a recorded fight into JSON text and back, and moves that text to and from disk. Reading
 * checks the format and version first, then the seed, the frame time, the choices, the operations
 * and the ending, each step filling its part of one Replay. The first problem ends the reading and
 * leaves its message in the error string that the steps share. Writing and reading use the same
 * name tables, so a new operation kind needs its table entry, its case in ReadOps and its case in
 * ReplayToJson.
 */
#include "app/harness/Replay.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/json/Json.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/FileWriter.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {

using json = Json;
constexpr const char* kFormat = "tempest-replay";
// Inclusive bounds on the numeric CharacterIDs values that Playable accepts; a name may parse as
// an id and still be refused for lying outside them.
constexpr int kFirstFighter = 1, kLastFighter = 15;

// The match is exact, case included, and an unknown name gives nullopt, which the callers turn
// into an error message.
template <class E, std::size_t N>
std::optional<E> Lookup(std::string_view name, const std::array<std::pair<const char*, E>, N>& table) {
  for (const auto& [n, e] : table)
    if (name == n) return e;
  return std::nullopt;
}

// The reverse of Lookup, but without a failure result: a value absent from the table comes out as
// the first entry's name. An operation kind added without an entry in kKinds would be written as
// "attack" and read back as one.
template <class E, std::size_t N>
const char* NameIn(E value, const std::array<std::pair<const char*, E>, N>& table) {
  for (const auto& [n, e] : table)
    if (value == e) return n;
  return table[0].first;
}

constexpr std::array<std::pair<const char*, ReplayOp::At>, 4> kAts{
    {{"begin", ReplayOp::At::begin}, {"fixed", ReplayOp::At::fixed}, {"update", ReplayOp::At::update},
     {"late", ReplayOp::At::late}}};
// These strings are part of the file format, so renaming one makes files already written with it
// unreadable.
constexpr std::array<std::pair<const char*, ReplayOp::Kind>, 9> kKinds{
    {{"attack", ReplayOp::Kind::attack},
     {"block", ReplayOp::Kind::block},
     {"charge", ReplayOp::Kind::charge},
     {"ki", ReplayOp::Kind::ki},
     {"flashCombo", ReplayOp::Kind::flashCombo},
     {"flying", ReplayOp::Kind::flying},
     {"push", ReplayOp::Kind::push},
     {"timeScale", ReplayOp::Kind::timeScale},
     {"end", ReplayOp::Kind::end}}};
constexpr std::array<std::pair<const char*, ReplayStop>, 3> kStops{
    {{"decided", ReplayStop::decided}, {"quit", ReplayStop::quit}, {"cut", ReplayStop::cut}}};

// Sixteen digits and the terminator fill the 17 bytes exactly. Leading zeros are kept: 255 gives
// 00000000000000ff.
std::string Hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// Accepts 1 to 16 digits in either case. Sixteen digits of four bits make 64, so the shift below
// cannot push out a set bit.
std::optional<std::uint64_t> FromHex(std::string_view text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : text) {
    int d = 0;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // For "1f", v is 1 after the first digit, then 1 << 4 | 15 = 31.
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  return v;
}

bool Playable(std::string_view name) {
  const auto id = parseEnum<CharacterIDs>(name);
  return id && static_cast<int>(*id) >= kFirstFighter && static_cast<int>(*id) <= kLastFighter;
}

// Reads the members of one object of the file, keeping the first problem. Every
// read checks the type and the range; nothing throws.
class Fields {
 public:
  // Keeps references to the object and the error string, so both must outlive the reader. The
  // error must be empty at the start, since any text in it makes ok() false and keeps later
  // messages out.
  Fields(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool ok() const { return error_.empty(); }
  // Returns false in every case, so a reader can report and leave in one statement. A later
  // problem does not replace the first message.
  bool fail(const std::string& problem) {
    if (error_.empty()) error_ = where_ + problem;
    return false;
  }
  const json* find(const char* key) const { return jsonMember(object_, key); }

  // Both bounds are allowed values, and `out` is written only once the value has passed, so a
  // failed read leaves it as it was.
  template <class I>
  bool integer(const char* key, I& out, I lowest, I highest) {
    const json* v = need(key);
    if (!v) return false;
    const auto n = jsonInteger<I>(*v);
    if (!n || *n < lowest || *n > highest)
      return fail("\"" + std::string(key) + "\" must be a whole number in " + std::to_string(lowest) + ".." +
                  std::to_string(highest));
    out = *n;
    return true;
  }
  // The range is checked on the double, before the cast to a possibly narrower F.
  template <class F>
  bool number(const char* key, F& out, double lowest, double highest) {
    const json* v = need(key);
    if (!v) return false;
    const auto d = jsonNumber(*v);
    if (!d || *d < lowest || *d > highest)
      return fail("\"" + std::string(key) + "\" must be a number in " + Range(lowest, highest));
    out = static_cast<F>(*d);
    return true;
  }
  bool flag(const char* key, bool& out) {
    const json* v = need(key);
    if (!v) return false;
    const auto b = jsonFlag(*v);
    if (!b) return fail("\"" + std::string(key) + "\" must be true or false");
    out = *b;
    return true;
  }
  const std::string* text(const char* key) {
    const json* v = need(key);
    if (!v) return nullptr;
    const std::string* t = jsonText(*v);
    if (!t) fail("\"" + std::string(key) + "\" must be a text");
    return t;
  }
  // Unlike the readers above, it accepts a missing member. Null therefore means either absent or
  // of the wrong type, and the caller has to ask ok() to tell which.
  const json* list(const char* key) {
    const json* v = find(key);
    if (v && !v->is_array()) {
      fail("\"" + std::string(key) + "\" must be a list");
      return nullptr;
    }
    return v;
  }

 private:
  static std::string Range(double lowest, double highest) {
    char text[64];
    std::snprintf(text, sizeof text, "%g..%g", lowest, highest);
    return text;
  }
  const json* need(const char* key) {
    const json* v = find(key);
    if (!v) fail("\"" + std::string(key) + "\" is missing");
    return v;
  }
  const json& object_;
  std::string where_;
  std::string& error_;
};

// Appends to the lists in `r`, so it expects a fresh Replay. The mode and the player are read
// before the survival order, whose checks compare against both.
bool ReadChoices(const json& c, Replay& r, std::string& error) {
  if (!c.is_object()) {
    error = "the replay's \"choices\" must be an object";
    return false;
  }
  Fields f(c, "the replay's choices: ", error);
  const std::string* mode = f.text("mode");
  if (!mode) return false;
  const auto m = parseEnum<Mode>(*mode);
  if (!m || *m == Mode::none) return f.fail("the mode is unknown: '" + *mode + "'");
  r.choices.mode = *m;
  const std::string* difficulty = f.text("difficulty");
  if (!difficulty) return false;
  const auto d = parseEnum<Difficulty>(*difficulty);
  if (!d || *d == Difficulty::none) return f.fail("the difficulty is unknown: '" + *difficulty + "'");
  r.choices.difficulty = *d;
  // Each pair carries a pointer to the string to fill, so player and enemy go through the same
  // checks.
  for (auto [key, out] : {std::pair{"player", &r.choices.player}, std::pair{"enemy", &r.choices.enemy}}) {
    const std::string* name = f.text(key);
    if (!name) return false;
    if (!Playable(*name)) return f.fail("\"" + std::string(key) + "\" names no fighter '" + *name + "'");
    *out = *name;
  }
  if (const json* boosters = f.list("boosters")) {
    for (const json& b : *boosters) {
      const std::string* name = jsonText(b);
      const auto booster = name ? parseEnum<Booster_Items>(*name) : std::nullopt;
      if (!booster || *booster == Booster_Items::none) return f.fail("\"boosters\" names an unknown booster");
      for (Booster_Items had : r.choices.boosters)
        if (had == *booster) return f.fail("\"boosters\" names " + *name + " twice");
      r.choices.boosters.push_back(*booster);
    }
  }
  // A null from list() skipped the block above without a return; this is where a "boosters" of the
  // wrong type stops the reading.
  if (!f.ok()) return false;
  if (const json* order = f.list("survivalOrder")) {
    // An empty list passes in any mode, because ReplayToJson writes the member for every fight.
    if (!order->empty() && r.choices.mode != Mode::survival)
      return f.fail("\"survivalOrder\" is for survival fights only");
    for (const json& e : *order) {
      const std::string* name = jsonText(e);
      // The player's own fighter is refused here, while the chosen enemy may appear in the order.
      if (!name || !Playable(*name) || *name == r.choices.player)
        return f.fail("\"survivalOrder\" must name the other fighters");
      for (const std::string& had : r.survivalOrder)
        if (had == *name) return f.fail("\"survivalOrder\" names " + *name + " twice");
      r.survivalOrder.push_back(*name);
    }
  }
  if (!f.ok()) return false;
  // Absent and null both leave the autopilot unset. Difficulty::none is accepted here, though it
  // is refused as the fight's difficulty above.
  if (const json* pilot = f.find("autopilot"); pilot && !pilot->is_null()) {
    const std::string* name = jsonText(*pilot);
    const auto level = name ? parseEnum<Difficulty>(*name) : std::nullopt;
    if (!level) return f.fail("the autopilot difficulty is unknown");
    r.autopilot = *level;
  }
  return true;
}

bool ReadOps(const json& ops, int version, Replay& r, std::string& error) {
  if (!ops.is_array()) {
    error = "the replay's \"ops\" must be a list";
    return false;
  }
  // Frame -1 sorts before the lowest frame a file may hold, 0, so the first operation passes the
  // order check.
  ReplayMoment last{-1, 0, 0};
  r.ops.reserve(ops.size());
  for (std::size_t index = 0; index < ops.size(); ++index) {
    const json& o = ops[index];
    const std::string where = "replay operation " + std::to_string(index);
    if (!o.is_object()) {
      error = where + " must be an object";
      return false;
    }
    Fields f(o, where + ": ", error);
    ReplayOp op;
    if (!f.integer<std::int64_t>("f", op.frame, 0, kMaxReplayFrames)) return false;
    const std::string* at = f.text("at");
    // "op" is read only when "at" was a text, so one null check covers both and the message names
    // the first that failed.
    const std::string* kind = at ? f.text("op") : nullptr;
    if (!kind) return false;
    const auto atValue = Lookup(*at, kAts);
    const auto kindValue = Lookup(*kind, kKinds);
    // Version 1 had no shortcut ends.
    if (!atValue || !kindValue || (*kindValue == ReplayOp::Kind::end && version < 2)) {
      error = where + " has an unknown \"at\" or \"op\"";
      return false;
    }
    op.at = *atValue;
    op.kind = *kindValue;
    // "step" is read only for fixed operations; for the others it is ignored and stays 0.
    if (op.at == ReplayOp::At::fixed && !f.integer<int>("step", op.step, 0, TimeState::kMaxFixedStepsPerFrame))
      return false;
    switch (op.kind) {
      case ReplayOp::Kind::flying:
        if (!f.number("h", op.h, -1.0, 1.0) || !f.number("v", op.v, -1.0, 1.0)) return false;
        break;
      case ReplayOp::Kind::timeScale:
        if (!f.number("value", op.value, 0.0, 1.0)) return false;
        break;
      case ReplayOp::Kind::end: {
        const std::string* winner = f.text("winner");
        if (!winner) return false;
        if (*winner != "player" && *winner != "enemy") {
          error = where + " names no winner";
          return false;
        }
        // The end operation has no "on" member: the flag holds the winner instead, true for the
        // player.
        op.on = *winner == "player";
        break;
      }
      case ReplayOp::Kind::push: break;
      // Attack, block, charge, ki and flashCombo land here, each needing its pressed state.
      default:
        if (!f.flag("on", op.on)) return false;
        break;
    }
    // Moments compare by frame, then place in the frame, then step. In frame 230, fixed step 1 is
    // (230, 1, 1) and an update is (230, 2, 0), so the update must come second. Equal moments are
    // allowed and keep the order of the file.
    if (MomentOf(op) < last) {
      error = where + " is out of order";
      return false;
    }
    last = MomentOf(op);
    r.ops.push_back(op);
  }
  return true;
}

// Fills a local ReplayEnd and stores it last, so a failure part way leaves r.end empty.
bool ReadEnd(const json& e, Replay& r, std::string& error) {
  if (!e.is_object()) {
    error = "the replay's \"end\" must be an object or null";
    return false;
  }
  Fields f(e, "the replay's end: ", error);
  ReplayEnd end;
  if (!f.flag("ended", end.ended) || !f.integer<std::int64_t>("frames", end.frames, 0, kMaxReplayFrames))
    return false;
  const std::string* winner = f.text("winner");
  if (!winner) return false;
  if (*winner != "player" && *winner != "enemy" && *winner != "none")
    return f.fail("\"winner\" must be player, enemy or none");
  end.winner = *winner;
  if (!f.number("hitpointPlayer", end.hitpointPlayer, -kMaxReplayStat, kMaxReplayStat) ||
      !f.number("hitpointEnemy", end.hitpointEnemy, -kMaxReplayStat, kMaxReplayStat))
    return false;
  // The limit is a double, and the integer reader needs its bounds in the type it reads.
  constexpr auto kMaxKi = static_cast<std::int32_t>(kMaxReplayStat);
  if (!f.integer<std::int32_t>("kiPlayer", end.kiPlayer, -kMaxKi, kMaxKi) ||
      !f.integer<std::int32_t>("kiEnemy", end.kiEnemy, -kMaxKi, kMaxKi))
    return false;
  const std::string* hash = f.text("stateHash");
  if (!hash) return false;
  const auto h = FromHex(*hash);
  if (!h) return f.fail("\"stateHash\" must be up to 16 hexadecimal digits");
  end.stateHash = *h;
  // Files from before "stop" was kept: a fight that was not decided was quit.
  end.stop = end.ended ? ReplayStop::decided : ReplayStop::quit;
  if (const json* stop = f.find("stop")) {
    const std::string* name = jsonText(*stop);
    const auto s = name ? Lookup(*name, kStops) : std::nullopt;
    if (!s) return f.fail("\"stop\" must be decided, quit or cut");
    // Refuses both contradictions: "decided" with ended false, and "quit" or "cut" with ended
    // true.
    if ((*s == ReplayStop::decided) != end.ended)
      return f.fail("\"stop\" is decided exactly when the fight \"ended\"");
    end.stop = *s;
  }
  r.end = end;
  return true;
}

}  // namespace

ReplayMoment MomentOf(const ReplayOp& op) {
  // The cast makes the declaration order of At the order inside a frame: begin 0, fixed 1, update
  // 2, late 3. Reordering that enum would change which files pass as ordered. The step counts only
  // for fixed operations, so a value left in it elsewhere cannot affect the comparison.
  return {op.frame, static_cast<int>(op.at), op.at == ReplayOp::At::fixed ? op.step : 0};
}

std::string_view ReplayStopName(ReplayStop stop) { return NameIn(stop, kStops); }

// --- the file ---

std::string ReplayToJson(const Replay& r) {
  // Kept apart from the document below, so that each operation can be dumped on a line of its own.
  json ops = json::array();
  for (const ReplayOp& op : r.ops) {
    json o{{"f", op.frame}, {"at", NameIn(op.at, kAts)}};
    if (op.at == ReplayOp::At::fixed) o["step"] = op.step;
    o["op"] = NameIn(op.kind, kKinds);
    // Each kind writes just the members that ReadOps demands for it, so the two switches have to
    // change together.
    switch (op.kind) {
      case ReplayOp::Kind::flying:
        o["h"] = op.h;
        o["v"] = op.v;
        break;
      case ReplayOp::Kind::push: break;
      case ReplayOp::Kind::timeScale: o["value"] = op.value; break;
      case ReplayOp::Kind::end: o["winner"] = op.on ? "player" : "enemy"; break;
      default: o["on"] = op.on; break;
    }
    ops.push_back(std::move(o));
  }
  json boosters = json::array();
  for (Booster_Items b : r.choices.boosters) boosters.push_back(std::string(enumName(b)));
  json doc{{"format", kFormat},
           {"version", Replay::kVersion},
           {"seed", r.seed},
           {"frameTime", r.frameTime},
           {"choices",
            {{"player", r.choices.player},
             {"enemy", r.choices.enemy},
             {"mode", std::string(enumName(r.choices.mode))},
             {"difficulty", std::string(enumName(r.choices.difficulty))},
             {"boosters", boosters},
             {"survivalOrder", r.survivalOrder},
             {"autopilot", r.autopilot ? json(std::string(enumName(*r.autopilot))) : json(nullptr)}}}};
  if (r.end) {
    doc["end"] = {{"ended", r.end->ended},
                  {"frames", r.end->frames},
                  {"winner", r.end->winner},
                  {"hitpointPlayer", r.end->hitpointPlayer},
                  {"hitpointEnemy", r.end->hitpointEnemy},
                  {"kiPlayer", r.end->kiPlayer},
                  {"kiEnemy", r.end->kiEnemy},
                  {"stateHash", Hex(r.end->stateHash)},
                  {"stop", std::string(ReplayStopName(r.end->stop))}};
  } else {
    // Written as an explicit null, which ReplayFromJson treats like a missing "end".
    doc["end"] = nullptr;
  }
  // The header readable, then one operation per line.
  constexpr auto kReplace = json::error_handler_t::replace;
  // With the replace handler, text that is not valid UTF-8 comes out with replacement characters;
  // the strict default would throw.
  std::string text = doc.dump(1, ' ', false, kReplace);
  // Reopens the finished object to add one more member: the brace goes, then the line break before
  // it, and ",\n \"ops\": [" follows the last value. The comma is right because the header always
  // has members.
  text.pop_back();  // the closing brace
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  text += ",\n \"ops\": [";
  for (std::size_t i = 0; i < ops.size(); ++i) text += (i ? ",\n  " : "\n  ") + ops[i].dump(-1, ' ', false, kReplace);
  // Closes the list and then the object reopened above; an empty list closes on the same line as
  // "ops\": []".
  text += ops.empty() ? "]\n}\n" : "\n ]\n}\n";
  return text;
}

std::optional<Replay> ReplayFromJson(std::string_view text, std::string& error) {
  // Needed before any Fields is built on this string, because old text in it would count as an
  // earlier failure.
  error.clear();
  const auto fail = [&](std::string what) -> std::optional<Replay> {
    error = std::move(what);
    return std::nullopt;
  };
  std::string why;
  const std::optional<json> parsed = parseJson(text, why);
  if (!parsed) return fail("not a replay: the file is not JSON: " + why);
  if (!parsed->is_object()) return fail("not a replay: the file is not a JSON object");
  const json& doc = *parsed;
  const json* format = jsonMember(doc, "format");
  if (!format || !jsonText(*format) || *jsonText(*format) != kFormat)
    return fail("not a replay: \"format\" is not \"tempest-replay\"");
  const json* versionValue = jsonMember(doc, "version");
  // Read as 64 bits, so that a large version number still reaches the message that names it. The
  // range check below makes the later cast to int lossless.
  const auto version = versionValue ? jsonInteger<std::int64_t>(*versionValue) : std::nullopt;
  if (!version) return fail("the replay has no version");
  if (*version > Replay::kVersion || *version < 1)
    return fail("replay version " + std::to_string(*version) + " is not supported (this game reads version " +
                std::to_string(Replay::kVersion) + ")");
  Replay r;
  Fields f(doc, "the replay is malformed: ", error);
  if (!f.integer<std::uint64_t>("seed", r.seed, 0, std::numeric_limits<std::uint64_t>::max()) ||
      !f.number("frameTime", r.frameTime, kMinReplayFrameTime, kMaxReplayFrameTime))
    return std::nullopt;
  const json* choices = jsonMember(doc, "choices");
  if (!choices) return fail("the replay has no \"choices\"");
  // On failure the message is already in `error`, so nullopt is returned directly and the partly
  // filled Replay is dropped.
  if (!ReadChoices(*choices, r, error)) return std::nullopt;
  const json* ops = jsonMember(doc, "ops");
  if (!ops) return fail("the replay has no \"ops\"");
  if (!ReadOps(*ops, static_cast<int>(*version), r, error)) return std::nullopt;
  if (const json* end = jsonMember(doc, "end"); end && !end->is_null())
    if (!ReadEnd(*end, r, error)) return std::nullopt;
  return r;
}

// `error` is set only on failure, so the return value, not the string, tells whether the file was
// written.
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
  const StorageStatus written = writeFileReplacing(path, ReplayToJson(replay), "the replay");
  if (!written) error = written.error();
  return written.ok();
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
  const std::optional<std::string> text = readRegularFile(path, kMaxReplayFileBytes, error);
  if (!text) {
    // `error` arrives holding the reason and is wrapped with the path; the right side is built in
    // full before it is assigned.
    error = "cannot read the replay " + path + ": " + error;
    return std::nullopt;
  }
  auto r = ReplayFromJson(*text, error);
  // Puts the path in front of the parser's message, which knows only the text.
  if (!r) error = path + ": " + error;
  return r;
}

bool CanWriteReplay(const std::string& path, std::string& error) {
  const StorageStatus usable = checkFileWritable(path, "the replay");
  if (!usable) error = usable.error();
  return usable.ok();
}

}  // namespace tempest
