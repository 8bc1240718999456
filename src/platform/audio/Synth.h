// The synthesiser: turns sound recipes (plain data: the game's are its sound bank) into PCM.
//
// Every sound of the game is made here, at start-up, from oscillators, noise,
// filters and envelopes; no sound files are read. Rendering is deterministic: the
// same recipe gives the same samples on every run, on any thread, in any order (each
// voice seeds its own noise from the clip name, never from the game's random source,
// so synthesising sounds cannot change a fight).
//
// Loops are seamless by construction: a loop clip is a circle of exactly
// `lengthSec` seconds. Notes that ring past the end wrap round to the start, layers
// that cover the whole loop have their frequencies snapped to a whole number of
// cycles per loop, effects run round the circle until they settle, and the mean is
// removed, so the last sample runs into the first like any other pair.
//
// Units: seconds, hertz, decibels (0 dB = unchanged level); pan -1 left .. +1 right.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tempest::synth {

// The rate every clip is made at; the mixer converts if the device runs another.
inline constexpr int kSampleRate = 44100;

// Interleaved stereo samples in [-1, 1].
struct Pcm {
  int sampleRate = kSampleRate;
  int channels = 2;
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

enum class Wave : std::uint8_t {
  sine,
  triangle,
  saw,     // band-limited
  square,  // band-limited, duty cycle `pulseWidth`
  noise,   // white
  metal,   // six detuned square waves: cymbals and hats
};

enum class FilterType : std::uint8_t { none, lowpass, highpass, bandpass };

// Level over a note's life: a linear attack to full level, a hold, an exponential
// fall toward `sustain`, and from the note's end an exponential release.
struct Envelope {
  float attackSec = 0.002f;  // ≥ 0.3 ms is enforced: an instant start clicks
  float holdSec = 0.0f;
  float decaySec = 0.15f;    // time constant of the fall (level ×1/e per decaySec)
  float sustain = 0.0f;      // 0..1, held until the note ends
  float releaseSec = 0.03f;  // time constant after the note ends
};

// A resonant state-variable filter whose cutoff glides exponentially (in log
// frequency) from `cutoffHz` toward `endCutoffHz`.
struct Filter {
  FilterType type = FilterType::none;
  float cutoffHz = 2000.0f;
  float endCutoffHz = 0.0f;  // 0: fixed cutoff
  float glideSec = 0.1f;     // time constant of the cutoff glide
  float resonance = 0.707f;  // Q; 0.707 is flat, higher rings
};

// One voice of a sound: an oscillator through a filter, shaped by an envelope.
struct Layer {
  Wave wave = Wave::sine;
  float startSec = 0.0f;   // onset within the clip
  float lengthSec = 0.1f;  // time until the release starts
  float hz = 440.0f;       // start pitch (for metal: the base of its partials)
  float endHz = 0.0f;      // pitch glide target; 0: steady pitch
  float glideSec = 0.1f;   // time constant of the pitch glide
  float pulseWidth = 0.5f;
  // Frequency modulation by a sine at hz × fmRatio; index in radians, decaying
  // with time constant fmDecaySec (0: constant). Bells, clangs, shimmer.
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  float fmDecaySec = 0.0f;
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // 0..1
  Envelope env{};
  Filter filter{};
  float drive = 0.0f;  // soft saturation after the filter; 0 clean, 1–4 gritty
  float db = 0.0f;     // level
  float pan = 0.0f;
  // Unison: copies detuned evenly across ±detuneCents and spread across ±spread pan.
  int unison = 1;
  float detuneCents = 0.0f;
  float spread = 0.0f;
  // Loops only: an endlessly rising glissando of this many octave-spaced partials
  // from `hz` up (each partial climbs one octave per loop), faded in at the bottom
  // and out at the top. The envelope is not used.
  int shepardOctaves = 0;
  std::uint32_t seed = 0;  // varies the noise of otherwise equal layers
};

// A feedback delay on the whole clip.
struct Echo {
  float delaySec = 0.0f;  // 0: none
  float feedback = 0.35f;
  float mix = 0.3f;
  float damping = 0.35f;  // 0..1: how much each repeat loses its highs
};

struct ClipRecipe {
  std::string name{};
  float lengthSec = 0.5f;  // the clip's length; sound past it is faded out (or wrapped, for loops)
  bool loop = false;
  float peakDb = -1.0f;  // the clip is scaled so its loudest sample sits here
  Echo echo{};
  std::vector<Layer> layers{};
};

// --- music ---

// A sound a song plays notes with. Pitched instruments transpose their layers from
// 440 Hz to the note's pitch and take the note's length; unpitched ones (drums)
// play their layers as written.
struct Instrument {
  std::string name{};
  bool pitched = true;
  float echoSend = 0.0f;  // 0..1 of the instrument that feeds the song's echo
  float gate = 0.9f;      // fraction of a note's steps it sounds before its release
  std::vector<Layer> layers{};
};

// One instrument line of a section, one token per step (a sixteenth note):
//   drums     "x" hit, "X" accent, "o" ghost, "." rest
//   chordal   "1" "3" "5" "7" "8" chord tones (root, third, fifth, seventh,
//             octave) in the track's register, "c" the whole chord, "-" hold, "." rest
//   melodic   note names "C5" "F#4" "Bb3", "-" hold, "." rest (separated by spaces)
// The pattern repeats through the section.
struct Track {
  std::string instrument{};
  std::string pattern{};
  int lowMidi = 45;  // chordal register: tones are placed from this MIDI note up an octave
};

struct Section {
  int bars = 4;
  std::vector<std::string> chords{};  // one per bar, cycling: "Am" "F" "C" "G7" "Bb" "F#m"
  std::vector<Track> tracks{};
};

struct SongRecipe {
  std::string name{};
  float bpm = 120.0f;
  float peakDb = -3.0f;
  Echo echo{};  // applied to what the instruments send it
  std::vector<Instrument> instruments{};
  std::vector<Section> sections{};  // played in order, then round again
};

// The clips an audio system makes and knows by name: its effects and its music
// tracks (the game's sound bank, or a test's own few).
struct Recipes {
  std::vector<ClipRecipe> effects{};
  std::vector<SongRecipe> music{};
};

// Length of the song's loop, in seconds and in frames at kSampleRate.
double songLengthSec(const SongRecipe& song);
std::size_t songFrames(const SongRecipe& song);
std::size_t clipFrames(const ClipRecipe& clip);

// A problem found in a recipe ("music_1: unknown chord 'Hm' in section 2"); empty when fine.
std::vector<std::string> validate(const SongRecipe& song);

// Renders a clip or a song (a song whole: for tools; the game streams it, see
// SongRenderer). `cancel`, when given and set, makes rendering stop early
// and return an empty Pcm (so a shutting-down engine need not wait for music).
Pcm render(const ClipRecipe& clip, const std::atomic<bool>* cancel = nullptr);
Pcm render(const SongRecipe& song, const std::atomic<bool>* cancel = nullptr);

// A sample as the 16-bit PCM the mixer plays: clamped, rounded half away from zero.
inline std::int16_t toPcm16(float s) {
  const float x = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(x >= 0 ? x + 0.5f : x - 0.5f);
}

// --- music made as it plays ---
//
// A song is never held whole: planSong makes each of its distinct notes once to learn
// its length and runs the loop through in blocks for the figures a finished song
// needs (where the echo stands at the start, each channel's mean, the peak), then a
// SongRenderer mixes the song block by block as it is read, keeping at most
// `noteBudget` bytes of rendered notes (others are made again when next played).
// The samples are exactly those of render(song).
struct SongPlan;
inline constexpr std::size_t kSongNoteBudget = 6u << 20;
// Null when cancelled.
std::shared_ptr<const SongPlan> planSong(const SongRecipe& song, const std::atomic<bool>* cancel = nullptr,
                                         std::size_t noteBudget = kSongNoteBudget);

class SongRenderer {
 public:
  explicit SongRenderer(std::shared_ptr<const SongPlan> plan, std::size_t noteBudget = kSongNoteBudget);
  ~SongRenderer();
  SongRenderer(SongRenderer&&) noexcept;
  SongRenderer& operator=(SongRenderer&&) noexcept;

  // Frames in one pass of the loop, and the next frame to be read.
  std::size_t frames() const;
  std::size_t position() const;
  // The next `count` frames as interleaved stereo, going round the loop.
  void read(float* out, std::size_t count);
  void read16(std::int16_t* out, std::size_t count);
  // Notes rendered so far (the note budget's cost in synthesis), and the most bytes
  // of rendered notes held at once.
  std::size_t notesMade() const;
  std::size_t peakNoteBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Pitch of a MIDI note number (69 = A4 = 440 Hz) and of a note name ("A4", "C#5",
// "Eb3"); a bad name gives 0.
float midiHz(float midi);
float noteHz(const std::string& name);

}  // namespace tempest::synth
