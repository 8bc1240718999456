// Names of the sound bank's clips: the keys game code asks the audio system for.
// The recipes they are made from are scene data (content/sounds/SoundBank.h).
//
// Clips (one-shots unless marked "loop"):
//
//   fight, attacker     punch, strong_punch, kick         the three attacks of a combo (swings)
//   fight, victim       hit_1, hit_2, hit_3               a melee hit by attack index 0, 1, 2
//   Ki                  blast_thrown, blast_hit           a Ki blast leaving the hand, hitting
//                       beam_release                      the ultimate beam released
//                       ultimate_charge                   gathering the ultimate
//                       charge_start, charge_loop (loop)  charging Ki: the start, then the hum
//   movement, guard     landing, block, block_hit         touching down, raising the guard, a blocked hit
//   announcements       ready, go                         the two fight-start announcements, in order
//                       ko, you_win, you_lose             the end of a fight
//   interface           click, fight, select_mode, back   button sounds
//                       warning                           a warning dialog opening
//                       wheel_spin                        the lucky wheel turning (4 s)
//   music (loop)        music_1, music_2, music_3         upbeat loops of about 66–69 s
#pragma once

#include <string_view>

namespace tempest {

namespace clips {
inline constexpr std::string_view punch = "punch";
inline constexpr std::string_view strongPunch = "strong_punch";
inline constexpr std::string_view kick = "kick";
inline constexpr std::string_view hit1 = "hit_1";
inline constexpr std::string_view hit2 = "hit_2";
inline constexpr std::string_view hit3 = "hit_3";
inline constexpr std::string_view blastThrown = "blast_thrown";
inline constexpr std::string_view blastHit = "blast_hit";
inline constexpr std::string_view beamRelease = "beam_release";
inline constexpr std::string_view ultimateCharge = "ultimate_charge";
inline constexpr std::string_view chargeStart = "charge_start";
inline constexpr std::string_view chargeLoop = "charge_loop";
inline constexpr std::string_view landing = "landing";
inline constexpr std::string_view block = "block";
inline constexpr std::string_view blockHit = "block_hit";
inline constexpr std::string_view ko = "ko";
inline constexpr std::string_view youWin = "you_win";
inline constexpr std::string_view youLose = "you_lose";
inline constexpr std::string_view ready = "ready";
inline constexpr std::string_view go = "go";
inline constexpr std::string_view click = "click";
inline constexpr std::string_view fight = "fight";
inline constexpr std::string_view selectMode = "select_mode";
inline constexpr std::string_view back = "back";
inline constexpr std::string_view warning = "warning";
inline constexpr std::string_view wheelSpin = "wheel_spin";
inline constexpr std::string_view music1 = "music_1";
inline constexpr std::string_view music2 = "music_2";
inline constexpr std::string_view music3 = "music_3";
// The music tracks, for picking one at random.
inline constexpr std::string_view music[] = {music1, music2, music3};
}  // namespace clips

}  // namespace tempest
