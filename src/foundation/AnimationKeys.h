// Names of the fighter animator's parameters.
#pragma once

namespace tempest::AnimationKeys {
// Keeps the animator's parameter names in one place, so that a misspelt key fails to compile where
// a misspelt string would not. The identifier is not always the string: goUp stands for "up" and
// single_skill for "skill", so search for both when renaming.
inline constexpr const char* isAttacking = "isAttacking";
inline constexpr const char* flying = "flying";
inline constexpr const char* goUp = "up";
inline constexpr const char* combo = "combo";
inline constexpr const char* hit = "hit";
inline constexpr const char* idle = "idle";
inline constexpr const char* stuned = "stuned";
inline constexpr const char* power = "power";
inline constexpr const char* isFirstAttack = "first_attack";
inline constexpr const char* isSecondAttack = "second_attack";
inline constexpr const char* isThirdAttack = "third_attack";
inline constexpr const char* ultimate = "ultimate";
inline constexpr const char* end_ultimate = "end_ultimate";
inline constexpr const char* single_skill = "skill";
inline constexpr const char* block = "block";
// A different parameter from hit above, as dead is from die; the pairs are not interchangeable.
inline constexpr const char* hitted = "hitted";
inline constexpr const char* dead = "dead";
inline constexpr const char* die = "die";
inline constexpr const char* flash_combo = "flash_combo";
inline constexpr const char* ki_left = "ki_left";
inline constexpr const char* ki_right = "ki_right";
inline constexpr const char* revive = "revive";
}  // namespace tempest::AnimationKeys
