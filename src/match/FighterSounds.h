// The sounds of one fighter (on its root object): audio sources on the sound
// objects of its Power and Skill, and the sounds asked for that have been played.
// The match gives each of its fighters one when the sound manager asks (SceneSounds);
// clips come from the sound bank through the sound manager's names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/CSingleTons.h"
#include "platform/audio/AudioSource.h"

namespace tempest {

class FighterSounds : public ComponentOf<FighterSounds, CSingleTons> {
 public:
  void LateUpdate() override;

 private:
  Ref<AudioSource> SourceOn(const Ref<GameObject>& object, bool loop);
  std::map<std::string, std::int32_t, std::less<>> played_;  // by the Skill's clip names
  std::int32_t startChargesPlayed_ = 0;
};

}  // namespace tempest
