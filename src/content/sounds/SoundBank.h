// The game's sounds: the recipes the synthesiser makes the clips of
// foundation/ClipNames.h from.
//
// The recipes are data, all in SoundBank.cpp: pitches, lengths, envelopes, filters
// and levels of every clip, and the instruments, chords and patterns of every music
// track. Change a sound there; `tempest dump-sounds DIR` writes every clip as a WAV
// file and prints its levels, so a change can be heard and checked.
#pragma once

#include <vector>

#include "foundation/ClipNames.h"
#include "platform/audio/Synth.h"

namespace tempest {

// The sound effect recipes, in the order of foundation/ClipNames.h. Built once, on first use.
const std::vector<synth::ClipRecipe>& soundEffects();
// The music recipes (music_1, music_2, music_3).
const std::vector<synth::SongRecipe>& musicTracks();
// Both, as the audio system takes them (installAudio(engine, soundBank())).
synth::Recipes soundBank();

}  // namespace tempest
