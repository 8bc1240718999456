// The identifiers shared by every screen, fight and saved record.
//
// Values are explicit and stored; member names are written into the profile and into
// settings keys, so both are fixed. Gaps in a list are values the game never uses.
// Names and values convert with enumName() and parseEnum<E>() (exact, case-sensitive).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tempest {

// The fighter roster: 1..15 playable, 0 no fighter, 16 a random pick (never spawned).
enum class CharacterIDs : std::int32_t {
  // Table entries are not all fighters: enumMembers() also yields noname and randomchar, so code
  // that walks the roster for playable fighters has to drop both.
  noname = 0,
  tarvo = 1,
  pemdo = 2,
  zorvak = 3,
  ozzi = 4,
  nimrel = 5,
  zorvak1 = 6,
  dravelpink = 7,
  dravelemberhorn = 8,
  kessarinpink = 9,
  pemdogreen = 10,
  dravelyellow = 11,
  ozzipurple = 12,
  zorvakred = 13,
  zorvakgreen = 14,
  gorm = 15,
  randomchar = 16,
};

// `none` is -1 here, so a zero-initialised Mode is versus and not "no mode"; an unset mode has to
// be written as Mode::none. Difficulty, Booster_Items, BuyTypeStick and ItemTypeStick follow the
// same pattern, while RewardType, AnimType, DialogueID and ButtonID put none at 0.
enum class Mode : std::int32_t { none = -1, versus = 0, tournament = 1, arcade = 2, survival = 3, training = 4 };

enum class Difficulty : std::int32_t { none = -1, easy = 0, medium = 1, hard = 2, hell = 3 };

// What a fighter is doing (Character::EAction).
enum class EAction : std::int32_t { idle = 0, hit = 1, power = 2, stuned = 3, flying = 4, attack = 5 };

enum class Booster_Items : std::int32_t { none = -1, dame = 0, hitpoint = 1, ki = 2 };

// The same words carry other numbers in ItemTypeStick: zeni is 1 here and 0 there, diamond 2 and
// 1, character 3 and 2. A cast by number would turn a zeni reward into a diamond item, so convert
// member by member.
enum class RewardType : std::int32_t { none = 0, zeni = 1, diamond = 2, character = 3 };

// Value 3 is not a member, so enumFromInt<BuyTypeStick>(3) returns nothing while 4 returns
// lucky_spin. A loop over the members has to go through enumMembers() rather than count upwards.
enum class BuyTypeStick : std::int32_t { none = -1, zeni = 0, diamond = 1, view_ads = 2, lucky_spin = 4 };

enum class ItemTypeStick : std::int32_t { none = -1, zeni = 0, diamond = 1, character = 2 };

// There is no none member: 0 is x2exp, which is also what a DescriptionDetail holds until its id
// is set. "No item" therefore needs something outside the enumeration, such as an empty optional.
enum class ItemIDs : std::int32_t {
  x2exp = 0,
  x2money = 1,
  nitro = 2,
  nuclear_boom = 3,
  shield = 4,
  money = 5,
  singleplay = 6,
  challenge = 7,
  multiplayer = 8,
  mapDunmere = 9,
  mapVellis = 10,
  mapKorvath = 11,
  mapSahara = 12,
};

enum class LanguageType : std::int32_t { english = 0, vietnamese = 1 };

enum class AnimType : std::int32_t { none = 0, shake = 1, scale = 2 };

// Values 18 and 25 to 27 are not members. The names differ in case, as in
// dialogue_watchAds_luckyspin against dialogue_watchads_shop, and parseEnum() compares them letter
// by letter.
enum class DialogueID : std::int32_t {
  none = 0,
  warning = 1,
  dialogue_confirm = 2,
  dialogue_yes_no = 3,
  dialogue_pause = 4,
  dialogue_more_games = 5,
  dialogue_profile = 6,
  dialogue_selectavatar = 7,
  dialogue_mission = 8,
  dialogue_treasurereward = 9,
  dialogue_statinfo = 10,
  dialogue_achievements = 11,
  dialogue_watchAds_luckyspin = 12,
  dialogue_dailymission = 13,
  dialogue_ok = 14,
  dialogue_gospin = 15,
  dialogue_booster = 16,
  dialogue_tutorials = 17,
  dialogue_quitgame = 19,
  dialogue_watchads_shop = 20,
  dialogue_warningzenipack = 21,
  dialogue_warningdiamondpack = 22,
  dialogue_resultsinglemode = 23,
  dialogue_claimreward = 24,
  dialogue_resulttournamentlose = 28,
};

// Values 39 to 43 are not members. Some names also occur in GameScenes with other numbers: home is
// 4 here and scene 1 there, waiting_room is 7 here and scene 2 there, so a ButtonID cannot serve
// as a build index.
enum class ButtonID : std::int32_t {
  none = 0,
  back = 1,
  next = 2,
  game = 3,
  home = 4,
  settings = 5,
  loading = 6,
  waiting_room = 7,
  waiting_load_ads = 8,
  thanks_for_watching = 9,
  about = 10,
  leaderboard = 11,
  _map = 12,
  choose_mode = 13,
  garage = 14,
  shop = 15,
  pause = 16,
  single_result = 17,
  multi_result = 18,
  black_market = 19,
  single_mode = 20,
  multiplayer = 21,
  challenge = 22,
  choose_map = 23,
  tutorial = 24,
  more_games = 25,
  detail_profile = 26,
  select_avatar = 27,
  rate_app = 28,
  quit_application = 29,
  profile = 30,
  character = 31,
  luckyspin = 32,
  selectfighter = 33,
  selectmode = 34,
  daily_mission = 35,
  dailyrewards = 36,
  world_tournament = 37,
  settings_control = 38,
  gameplay = 44,
};

// Scene build indices. The scene "Maps" is loaded by name.
namespace GameScenes {
// These follow the position of each scene in the build, so they have to change together with that
// order. arenaMapForScene() picks the arena from desert, forest and water and sends the others to
// its default.
inline constexpr int services = 0;
inline constexpr int home = 1;
inline constexpr int waiting_room = 2;
inline constexpr int desert = 3;
inline constexpr int forest = 4;
inline constexpr int water = 5;
inline constexpr std::string_view Maps = "Maps";
}  // namespace GameScenes

// --- names ---

template <class E>
struct EnumTable;  // specialised per enumeration: `static constexpr std::array entries`

// Specialises EnumTable for one enumeration with its value and name pairs, which enumName(),
// parseEnum() and enumFromInt() search. The entries are variadic because the lists differ in
// length. A member left out of its table still compiles, but it has an empty name and neither
// parseEnum() nor enumFromInt() finds it, so a new member goes in both places.
#define TEMPEST_ENUM_TABLE(E, ...)                                                     \
  template <>                                                                          \
  struct EnumTable<E> {                                                                \
    static constexpr std::pair<E, std::string_view> entriesArray[] = {__VA_ARGS__};    \
    static constexpr std::string_view typeName = #E;                                   \
  };

// Uses one spelling both as the value and, through #m, as its text, so the two cannot differ:
// TEMPEST_E(Mode, arcade) becomes the pair {Mode::arcade, "arcade"}. Renaming a member therefore
// changes the stored text too.
#define TEMPEST_E(E, m) std::pair<E, std::string_view>{E::m, #m}

TEMPEST_ENUM_TABLE(CharacterIDs, TEMPEST_E(CharacterIDs, noname), TEMPEST_E(CharacterIDs, tarvo),
                   TEMPEST_E(CharacterIDs, pemdo), TEMPEST_E(CharacterIDs, zorvak),
                   TEMPEST_E(CharacterIDs, ozzi), TEMPEST_E(CharacterIDs, nimrel),
                   TEMPEST_E(CharacterIDs, zorvak1), TEMPEST_E(CharacterIDs, dravelpink),
                   TEMPEST_E(CharacterIDs, dravelemberhorn), TEMPEST_E(CharacterIDs, kessarinpink),
                   TEMPEST_E(CharacterIDs, pemdogreen), TEMPEST_E(CharacterIDs, dravelyellow),
                   TEMPEST_E(CharacterIDs, ozzipurple), TEMPEST_E(CharacterIDs, zorvakred),
                   TEMPEST_E(CharacterIDs, zorvakgreen), TEMPEST_E(CharacterIDs, gorm),
                   TEMPEST_E(CharacterIDs, randomchar))
TEMPEST_ENUM_TABLE(Mode, TEMPEST_E(Mode, none), TEMPEST_E(Mode, versus), TEMPEST_E(Mode, tournament),
                   TEMPEST_E(Mode, arcade), TEMPEST_E(Mode, survival), TEMPEST_E(Mode, training))
TEMPEST_ENUM_TABLE(Difficulty, TEMPEST_E(Difficulty, none), TEMPEST_E(Difficulty, easy),
                   TEMPEST_E(Difficulty, medium), TEMPEST_E(Difficulty, hard), TEMPEST_E(Difficulty, hell))
TEMPEST_ENUM_TABLE(EAction, TEMPEST_E(EAction, idle), TEMPEST_E(EAction, hit), TEMPEST_E(EAction, power),
                   TEMPEST_E(EAction, stuned), TEMPEST_E(EAction, flying), TEMPEST_E(EAction, attack))
TEMPEST_ENUM_TABLE(Booster_Items, TEMPEST_E(Booster_Items, none), TEMPEST_E(Booster_Items, dame),
                   TEMPEST_E(Booster_Items, hitpoint), TEMPEST_E(Booster_Items, ki))
TEMPEST_ENUM_TABLE(RewardType, TEMPEST_E(RewardType, none), TEMPEST_E(RewardType, zeni),
                   TEMPEST_E(RewardType, diamond), TEMPEST_E(RewardType, character))
TEMPEST_ENUM_TABLE(BuyTypeStick, TEMPEST_E(BuyTypeStick, none), TEMPEST_E(BuyTypeStick, zeni),
                   TEMPEST_E(BuyTypeStick, diamond), TEMPEST_E(BuyTypeStick, view_ads),
                   TEMPEST_E(BuyTypeStick, lucky_spin))
TEMPEST_ENUM_TABLE(ItemTypeStick, TEMPEST_E(ItemTypeStick, none), TEMPEST_E(ItemTypeStick, zeni),
                   TEMPEST_E(ItemTypeStick, diamond), TEMPEST_E(ItemTypeStick, character))
TEMPEST_ENUM_TABLE(ItemIDs, TEMPEST_E(ItemIDs, x2exp), TEMPEST_E(ItemIDs, x2money), TEMPEST_E(ItemIDs, nitro),
                   TEMPEST_E(ItemIDs, nuclear_boom), TEMPEST_E(ItemIDs, shield), TEMPEST_E(ItemIDs, money),
                   TEMPEST_E(ItemIDs, singleplay), TEMPEST_E(ItemIDs, challenge),
                   TEMPEST_E(ItemIDs, multiplayer), TEMPEST_E(ItemIDs, mapDunmere),
                   TEMPEST_E(ItemIDs, mapVellis), TEMPEST_E(ItemIDs, mapKorvath),
                   TEMPEST_E(ItemIDs, mapSahara))
TEMPEST_ENUM_TABLE(LanguageType, TEMPEST_E(LanguageType, english), TEMPEST_E(LanguageType, vietnamese))
TEMPEST_ENUM_TABLE(AnimType, TEMPEST_E(AnimType, none), TEMPEST_E(AnimType, shake), TEMPEST_E(AnimType, scale))
TEMPEST_ENUM_TABLE(DialogueID, TEMPEST_E(DialogueID, none), TEMPEST_E(DialogueID, warning),
                   TEMPEST_E(DialogueID, dialogue_confirm), TEMPEST_E(DialogueID, dialogue_yes_no),
                   TEMPEST_E(DialogueID, dialogue_pause), TEMPEST_E(DialogueID, dialogue_more_games),
                   TEMPEST_E(DialogueID, dialogue_profile), TEMPEST_E(DialogueID, dialogue_selectavatar),
                   TEMPEST_E(DialogueID, dialogue_mission), TEMPEST_E(DialogueID, dialogue_treasurereward),
                   TEMPEST_E(DialogueID, dialogue_statinfo), TEMPEST_E(DialogueID, dialogue_achievements),
                   TEMPEST_E(DialogueID, dialogue_watchAds_luckyspin),
                   TEMPEST_E(DialogueID, dialogue_dailymission), TEMPEST_E(DialogueID, dialogue_ok),
                   TEMPEST_E(DialogueID, dialogue_gospin), TEMPEST_E(DialogueID, dialogue_booster),
                   TEMPEST_E(DialogueID, dialogue_tutorials), TEMPEST_E(DialogueID, dialogue_quitgame),
                   TEMPEST_E(DialogueID, dialogue_watchads_shop),
                   TEMPEST_E(DialogueID, dialogue_warningzenipack),
                   TEMPEST_E(DialogueID, dialogue_warningdiamondpack),
                   TEMPEST_E(DialogueID, dialogue_resultsinglemode),
                   TEMPEST_E(DialogueID, dialogue_claimreward),
                   TEMPEST_E(DialogueID, dialogue_resulttournamentlose))
TEMPEST_ENUM_TABLE(ButtonID, TEMPEST_E(ButtonID, none), TEMPEST_E(ButtonID, back), TEMPEST_E(ButtonID, next),
                   TEMPEST_E(ButtonID, game), TEMPEST_E(ButtonID, home), TEMPEST_E(ButtonID, settings),
                   TEMPEST_E(ButtonID, loading), TEMPEST_E(ButtonID, waiting_room),
                   TEMPEST_E(ButtonID, waiting_load_ads), TEMPEST_E(ButtonID, thanks_for_watching),
                   TEMPEST_E(ButtonID, about), TEMPEST_E(ButtonID, leaderboard), TEMPEST_E(ButtonID, _map),
                   TEMPEST_E(ButtonID, choose_mode), TEMPEST_E(ButtonID, garage), TEMPEST_E(ButtonID, shop),
                   TEMPEST_E(ButtonID, pause), TEMPEST_E(ButtonID, single_result),
                   TEMPEST_E(ButtonID, multi_result), TEMPEST_E(ButtonID, black_market),
                   TEMPEST_E(ButtonID, single_mode), TEMPEST_E(ButtonID, multiplayer),
                   TEMPEST_E(ButtonID, challenge), TEMPEST_E(ButtonID, choose_map),
                   TEMPEST_E(ButtonID, tutorial), TEMPEST_E(ButtonID, more_games),
                   TEMPEST_E(ButtonID, detail_profile), TEMPEST_E(ButtonID, select_avatar),
                   TEMPEST_E(ButtonID, rate_app), TEMPEST_E(ButtonID, quit_application),
                   TEMPEST_E(ButtonID, profile), TEMPEST_E(ButtonID, character),
                   TEMPEST_E(ButtonID, luckyspin), TEMPEST_E(ButtonID, selectfighter),
                   TEMPEST_E(ButtonID, selectmode), TEMPEST_E(ButtonID, daily_mission),
                   TEMPEST_E(ButtonID, dailyrewards), TEMPEST_E(ButtonID, world_tournament),
                   TEMPEST_E(ButtonID, settings_control), TEMPEST_E(ButtonID, gameplay))

#undef TEMPEST_E
#undef TEMPEST_ENUM_TABLE

// The member name of `value`; empty for a value outside the list.
template <class E>
constexpr std::string_view enumName(E value) {
  // Searched rather than indexed by value, since some lists start at -1 and others have gaps.
  for (const auto& [v, name] : EnumTable<E>::entriesArray)
    if (v == value) return name;
  // Reached for a number cast to E that has no member, such as static_cast<BuyTypeStick>(3). No
  // member has an empty name, so the caller can tell the two cases apart.
  return {};
}

// The value whose member name is exactly `name`; nothing for any other text.
template <class E>
constexpr std::optional<E> parseEnum(std::string_view name) {
  // For "hard" the Difficulty search passes none, easy and medium and returns Difficulty::hard;
  // "Hard" matches nothing. The whole text has to agree, so ButtonID's _map needs its underscore.
  for (const auto& [v, n] : EnumTable<E>::entriesArray)
    if (n == name) return v;
  return std::nullopt;
}

// The value whose number is `number`, if it is a member.
template <class E>
constexpr std::optional<E> enumFromInt(std::int32_t number) {
  // Checks the number before giving it the type. A bare static_cast<E> accepts any std::int32_t
  // because the underlying type is fixed, so a stored 18 would become a DialogueID without a name;
  // here it gives nothing.
  for (const auto& [v, n] : EnumTable<E>::entriesArray)
    if (static_cast<std::int32_t>(v) == number) return v;
  return std::nullopt;
}

// The number to store for `value`; enumFromInt() is the way back. The enumerations tabled above
// are all std::int32_t underneath, so nothing is narrowed.
template <class E>
constexpr std::int32_t toInt(E value) {
  return static_cast<std::int32_t>(value);
}

// The entries of E as a std::array of value and name pairs, in table order and including none
// where E has it. The return type is auto because the array's length depends on E.
template <class E>
constexpr auto enumMembers() {
  return std::to_array(EnumTable<E>::entriesArray);
}

}  // namespace tempest
