// The game's sound bank: its names are the keys game code asks for, and every clip
// comes out the same however and whenever it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/SoundBank.h"

namespace tempest {
namespace {

using namespace synth;

TEST(SoundBank, NamesAreTheKeysOfTheList) {
  std::vector<std::string> names;
  for (const auto& r : soundEffects()) names.push_back(r.name);
  for (const auto& s : musicTracks()) names.push_back(s.name);
  for (std::string_view key : {clips::punch, clips::strongPunch, clips::kick, clips::hit1, clips::hit2, clips::hit3,
                               clips::blastThrown, clips::blastHit, clips::beamRelease, clips::ultimateCharge,
                               clips::chargeStart, clips::chargeLoop, clips::landing, clips::block, clips::blockHit,
                               clips::ko, clips::youWin, clips::youLose, clips::ready, clips::go, clips::click,
                               clips::fight, clips::selectMode, clips::back, clips::warning, clips::wheelSpin,
                               clips::music1, clips::music2, clips::music3})
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(key)), 1) << key;
  EXPECT_EQ(names.size(), 29u);
}

bool sameSamples(const Pcm& a, const Pcm& b) {
  return a.samples.size() == b.samples.size() &&
         std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * sizeof(float)) == 0;
}

TEST(SoundBank, EveryEffectIsTheSameOnEveryRenderAndInAnyOrder) {
  const auto& effects = soundEffects();
  std::vector<Pcm> first;
  for (const ClipRecipe& r : effects) first.push_back(render(r));
  // Backwards this time: no clip may depend on what was made before it.
  for (std::size_t i = effects.size(); i-- > 0;) {
    const Pcm again = render(effects[i]);
    EXPECT_TRUE(sameSamples(first[i], again)) << effects[i].name;
    EXPECT_EQ(again.frames(), clipFrames(effects[i])) << effects[i].name;
  }
}

}  // namespace
}  // namespace tempest
