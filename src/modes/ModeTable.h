// The five modes as the mode screen offers them: title, description and the reward
// of each difficulty, read once per engine from assets/modes.json.
//
// The file lists one entry per mode ("mode": versus, tournament, arcade, survival,
// training) with "title", "detail" and exactly four "difficulties" in the order
// easy, medium, hard, hell, each {"reward": none|zeni|diamond, "value": amount ≥ 0}.
// A file that is missing or of the wrong shape is logged with the asset and the
// field at fault, and the built-in table below is used instead, so the menus always
// have five modes with four difficulties each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profile/ModeInfo.h"

namespace tempest {

class Assets;

inline constexpr std::string_view kModesAsset = "modes.json";

struct ModeTableLoad {
  std::vector<ModeInfo> modes;  // always five, in Mode value order
  std::string error;            // empty when the file was used
  bool ok() const { return error.empty(); }
};

// Parses the table's text; `source` names it in the error.
ModeTableLoad parseModeTable(std::string_view text, const std::string& source);
ModeTableLoad loadModeTable(const Assets& assets);
// The built-in table.
std::vector<ModeInfo> defaultModeTable();

// The current engine's table (loaded, and logged on error, on first use). Each
// record's currDiff is its first difficulty.
const std::vector<ModeInfo>& ModeTable();

// The table's record of `mode` with `difficulty` as its current one: what the mode
// screen stores in the profile for that choice (training's too).
ModeInfo ModeRecord(Mode mode, Difficulty difficulty);

}  // namespace tempest
