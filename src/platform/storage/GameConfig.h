// The game's settings: assets/settings.json, read once at start through the assets
// layer, with per-run overrides. Game code reads them from the engine's state:
//
//   const GameConfig& config = Engine::current().state<GameConfig>();
//   ui.connectivityUrl = config.text("connectivity.url", "https://www.wikipedia.org/");
//
// (platform modules below the engine use EngineContext::current().state<GameConfig>()).
// The application loads the file into that slot before it builds its scenes; an
// engine that never loaded one (a test) holds an empty GameConfig, whose every read
// gives the fallback.
//
// Keys are dotted paths into the file's nested objects: "connectivity.url" is
// {"connectivity": {"url": ...}}. A flat member spelled with dots counts the same.
// Each read names its fallback, which is the setting's default: the file only has to
// hold what differs, and a missing key is silent.
//
// Overrides, later ones winning: the file, then $TEMPEST_SET ("k=v;k=v"), then each
// `--set key=value` of the command line. An override is text and is read as the type
// the reader asks for ("5", "0.5"; flags "true"/"false", "1"/"0", "yes"/"no",
// "on"/"off").
//
// Bad input never stops the game. A missing, unreadable or malformed file, or one
// that is not a JSON object, is one warning naming the file, and every key takes its
// default. A value of the wrong type (in the file or an override) is one warning
// naming the file (or the override) and the key, the first time the key is read, and
// the default is used.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tempest {

class Assets;

class GameConfig {
 public:
  static constexpr std::string_view kAssetPath = "settings.json";
  static constexpr std::string_view kEnvironmentVariable = "TEMPEST_SET";

  // The setting `key` as text, number or flag; `fallback` when it is absent or of
  // another type (the latter with a warning, once per key).
  std::string text(std::string_view key, std::string_view fallback) const;
  double number(std::string_view key, double fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  // Whether the file or an override holds `key`.
  bool has(std::string_view key) const;
  // Every key held, in byte order.
  std::vector<std::string> keys() const;

  // Replaces the settings with those of `json` (the text of a settings file), read
  // from `source` (named in messages). False, with the reason logged, when the text
  // is not a JSON object; the settings are empty then.
  bool loadText(std::string_view json, std::string source);
  // The settings file of `assets`; a missing or bad one is logged and leaves only
  // the defaults.
  bool loadAssets(const Assets& assets);
  // One override "key=value" from `origin` ("--set", "TEMPEST_SET"). False when it is
  // not of that form (the caller reports it).
  bool applyOverride(std::string_view assignment, std::string_view origin);
  // Each ';'-separated override of `list` (the environment variable's value); a bad
  // one is logged and skipped.
  void applyOverrideList(std::string_view list, std::string_view origin);

  // The whole start: the asset file, then $TEMPEST_SET, then `sets` (the --set values,
  // already checked with isAssignment).
  void load(const Assets& assets, const std::vector<std::string>& sets);

  // Whether `text` has the form "key=value" with a non-empty key.
  static bool isAssignment(std::string_view text);

 private:
  // One setting as held: from the file with its JSON type, or an override's text.
  struct Value {
    enum class Kind { text, number, flag, other } kind = Kind::other;
    std::string text;  // text; an override's raw text; for `other` a short description
    double number = 0;
    bool flag = false;
    bool fromOverride = false;
    std::string origin;  // the file's path, or the override's origin
  };

  const Value* find(std::string_view key) const;
  void warnOnce(std::string_view key, const Value& value, std::string_view wanted, const std::string& fallback) const;

  std::map<std::string, Value, std::less<>> values_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace tempest
