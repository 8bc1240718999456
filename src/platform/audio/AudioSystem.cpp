#include "platform/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/audio/AudioSource.h"
#include "platform/audio/Wav.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {

constexpr int kMaxChannels = 128;

double now() { return EngineContext::exists() ? EngineContext::current().time().unscaledTime() : 0.0; }

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA prints a page of configuration errors to stderr when there is no sound card.
// The one line we log says what matters; silence the library's own reporting.
extern "C" void quietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: SDL loads the same library
    if (!lib) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&quietAlsaHandler);
    return true;
  }();
  (void)done;
}
#else
void quietAlsa() {}
#endif

// Gives the memory freed by a finished synthesis back to the system (the worker
// threads' heaps would otherwise keep their peak). Not in sanitizer builds: their
// allocator replaces glibc's, whose arenas then are not set up for trimming, and
// trimming them from a worker thread crashes now and then.
void releaseScratch() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  malloc_trim(0);
#endif
}

constexpr std::size_t kStreamFrames = 16384;   // a playing song's buffer ahead of the mixer (0.37 s)
constexpr std::size_t kStreamRefill = 4096;    // made at a time, once that much is free

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// A song playing on one channel: the stream thread writes the ring, the mixer's
// effect on the channel reads it (frames counted from the start, never wrapping).
struct AudioSystem::Stream {
  explicit Stream(std::shared_ptr<const synth::SongPlan> plan) : renderer(std::move(plan)), ring(2 * kStreamFrames) {}
  synth::SongRenderer renderer;
  std::vector<std::int16_t> ring;
  std::atomic<std::size_t> written{0}, read{0};
  std::atomic<bool> finished{false};  // the channel has let go of it
  std::condition_variable* wake = nullptr;
};

namespace {

// The mixer's effect on a streaming channel: replaces the silence it plays by the song.
void streamEffect(int, void* buffer, int bytes, void* data) {
  auto& stream = **static_cast<std::shared_ptr<AudioSystem::Stream>*>(data);
  auto* out = static_cast<std::int16_t*>(buffer);
  const std::size_t frames = static_cast<std::size_t>(bytes) / 4;
  const std::size_t read = stream.read.load(std::memory_order_relaxed);
  const std::size_t available = stream.written.load(std::memory_order_acquire) - read;
  const std::size_t count = std::min(frames, available);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 2 * ((read + i) % kStreamFrames);
    out[2 * i] = stream.ring[at];
    out[2 * i + 1] = stream.ring[at + 1];
  }
  std::fill(out + 2 * count, out + 2 * frames, std::int16_t{0});  // not made yet: a moment of silence
  stream.read.store(read + count, std::memory_order_release);
  if (available - count < kStreamFrames / 2) stream.wake->notify_one();
}

void streamDone(int, void* data) {
  auto* stream = static_cast<std::shared_ptr<AudioSystem::Stream>*>(data);
  (*stream)->finished.store(true, std::memory_order_release);
  delete stream;
}

}  // namespace

AudioSystem::AudioSystem(synth::Recipes recipes, AudioConfig config)
    : recipes_(std::move(recipes)), config_(std::move(config)) {
  config_.mixingChannels = std::clamp(config_.mixingChannels, 1, kMaxChannels);
  openDevice();
  buildLibrary();
}

AudioSystem::~AudioSystem() { shutdown(); }

AudioSystem* AudioSystem::current() { return EngineContext::exists() ? EngineContext::current().system<AudioSystem>() : nullptr; }

void AudioSystem::openDevice() {
  if (config_.driver == "none") {
    Log::warning("audio: no audio device (disabled by configuration); running silently");
    return;
  }
  quietAlsa();
  if (config_.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  else SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, config_.driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("audio: no audio device (") + SDL_GetError() + "); running silently");
    return;
  }
  // SDL's dummy driver (headless runs) sleeps a whole buffer at a time, and closing
  // the device waits for that sleep: small buffers there keep the way out short.
  const char* driver = SDL_GetCurrentAudioDriver();
  const int bufferFrames = driver && std::string_view(driver) == "dummy" ? 128 : 1024;
  if (Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, 2, bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    Log::warning(std::string("audio: no audio device (") + Mix_GetError() + "); running silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  native_ = frequency == synth::kSampleRate && format == AUDIO_S16SYS && channels == 2;
  if (native_) {
    silenceSamples_.assign(2 * 1024, 0);
    silence_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silenceSamples_.data()),
                                 static_cast<Uint32>(silenceSamples_.size() * sizeof(std::int16_t)));
    native_ = silence_ != nullptr;
  }
  Mix_AllocateChannels(config_.mixingChannels);
  slots_.assign(static_cast<std::size_t>(config_.mixingChannels), Slot{});
  device_ = true;
}

void AudioSystem::buildLibrary() {
  std::vector<Job> effects, music;
  for (const synth::ClipRecipe& r : recipes_.effects) {
    auto clip = std::make_shared<AudioClip>(
        r.name, static_cast<double>(synth::clipFrames(r)) / synth::kSampleRate, r.loop);
    library_[r.name] = clip;
    effects.push_back({clip, &r, nullptr});
  }
  for (const synth::SongRecipe& s : recipes_.music) {
    auto clip = std::make_shared<AudioClip>(s.name, synth::songLengthSec(s), true);
    library_[s.name] = clip;
    music_.push_back(clip);
    if (config_.musicInBackground) music.push_back({clip, nullptr, &s});
    else songs_[clip.get()] = &s;
  }
  if (!device_) {
    for (auto& [name, clip] : library_) clip->publish(nullptr);
    return;
  }
  int threads = config_.workerThreads;
  if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
  if (native_ && !recipes_.music.empty()) streamThread_ = std::thread([this] { streamLoop(); });
  // Short clips first: most of the bank is ready soonest.
  std::stable_sort(effects.begin(), effects.end(),
                   [](const Job& a, const Job& b) { return a.clip->lengthSec() < b.clip->lengthSec(); });
  for (Job& job : effects) {
    if (config_.effectsInBackground) enqueue(std::move(job));
    else make(job);
  }
  for (Job& job : music) enqueue(std::move(job));
}

void AudioSystem::enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void AudioSystem::requestSong(const ClipHandle& clip) {
  if (!device_ || !clip || clip->ready()) return;
  {
    std::lock_guard lock(mutex_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.clip == clip; });
    if (queued != jobs_.end()) {  // waiting in the background queue: make it next
      Job job = std::move(*queued);
      jobs_.erase(queued);
      jobs_.push_front(std::move(job));
    } else {
      auto it = songs_.find(clip.get());
      if (it == songs_.end()) return;  // not a song, or being made now
      jobs_.push_front({clip, nullptr, it->second});
      songs_.erase(it);
    }
  }
  wake_.notify_one();
}

void AudioSystem::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // Songs are large (tens of MB while they are made): one at a time.
      auto next = [&] {
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
          if (!it->song || !songBusy_) return it;
        return jobs_.end();
      };
      wake_.wait(lock, [&] { return cancel_.load() || next() != jobs_.end(); });
      if (cancel_.load()) return;
      auto it = next();
      job = std::move(*it);
      jobs_.erase(it);
      ++busy_;
      if (job.song) songBusy_ = true;
    }
    make(job);
    releaseScratch();
    {
      std::lock_guard lock(mutex_);
      --busy_;
      if (job.song) songBusy_ = false;
    }
    wake_.notify_all();
    done_.notify_all();
  }
}

void AudioSystem::make(const Job& job) {
  try {
    makeSound(job);
  } catch (const std::exception& e) {  // out of memory: the clip stays silent
    {
      std::lock_guard lock(mutex_);
      failures_.push_back("audio: could not make the clip '" + job.clip->name() + "': " + e.what());
    }
    job.clip->publish(nullptr);
  }
}

Mix_Chunk* AudioSystem::chunkOf(const synth::Pcm& pcm, std::vector<std::int16_t>& samples, const std::string& name) {
  if (pcm.samples.empty()) return nullptr;
  Mix_Chunk* chunk = nullptr;
  if (native_ && pcm.sampleRate == synth::kSampleRate && pcm.channels == 2) {
    // The device's own format: the chunk plays our samples, no conversion or copy.
    samples.resize(pcm.samples.size());
    std::transform(pcm.samples.begin(), pcm.samples.end(), samples.begin(), synth::toPcm16);
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  } else {
    std::vector<std::uint8_t> wav = encodeWav(pcm);
    std::lock_guard lock(convertMutex_);
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  if (!chunk) {
    samples = {};
    std::lock_guard errors(mutex_);
    failures_.push_back("audio: could not load the clip '" + name + "': " + Mix_GetError());
  }
  return chunk;
}

void AudioSystem::makeSound(const Job& job) {
  if (job.song && native_) {
    std::shared_ptr<const synth::SongPlan> plan = synth::planSong(*job.song, &cancel_);
    if (cancel_.load() || !plan) return;
    job.clip->publishSong(std::move(plan));
    return;
  }
  std::vector<std::int16_t> samples;
  Mix_Chunk* chunk = nullptr;
  {
    synth::Pcm pcm = job.effect ? synth::render(*job.effect, &cancel_) : synth::render(*job.song, &cancel_);
    if (cancel_.load()) return;
    chunk = chunkOf(pcm, samples, job.clip->name());
  }
  if (chunk) {
    std::lock_guard lock(mutex_);
    made_.push_back(job.clip);
  }
  job.clip->publish(chunk, std::move(samples));
}

void AudioSystem::streamLoop() {
  std::vector<std::shared_ptr<Stream>> streams;
  std::vector<std::int16_t> block(2 * kStreamRefill);
  for (;;) {
    {
      std::unique_lock lock(streamMutex_);
      std::erase_if(streams_, [](const std::shared_ptr<Stream>& s) { return s->finished.load(std::memory_order_acquire); });
      const auto hungry = [&] {
        for (const auto& s : streams_)
          if (kStreamFrames - (s->written.load() - s->read.load()) >= kStreamRefill) return true;
        return false;
      };
      // With songs playing, the timeout only catches a wake-up the mixer sent between
      // the check and the wait; with none the thread sleeps until one starts.
      const auto ready = [&] { return cancel_.load() || hungry(); };
      if (streams_.empty()) streamWake_.wait(lock, [&] { return cancel_.load() || !streams_.empty(); });
      else streamWake_.wait_for(lock, std::chrono::milliseconds(50), ready);
      if (cancel_.load()) return;
      streams = streams_;
    }
    for (const auto& s : streams) {
      while (!s->finished.load(std::memory_order_acquire) && !cancel_.load()) {
        const std::size_t written = s->written.load(std::memory_order_relaxed);
        if (kStreamFrames - (written - s->read.load(std::memory_order_acquire)) < kStreamRefill) break;
        s->renderer.read16(block.data(), kStreamRefill);
        for (std::size_t i = 0; i < kStreamRefill; ++i) {
          const std::size_t at = 2 * ((written + i) % kStreamFrames);
          s->ring[at] = block[2 * i];
          s->ring[at + 1] = block[2 * i + 1];
        }
        s->written.store(written + kStreamRefill, std::memory_order_release);
      }
    }
    streams.clear();
  }
}

AudioSystem::Voice AudioSystem::startStream(const AudioClip& clip, bool loop, int ch, double logicalEnd) {
  (void)logicalEnd;
  auto stream = std::make_shared<Stream>(clip.song());
  stream->wake = &streamWake_;
  {
    std::lock_guard lock(streamMutex_);
    streams_.push_back(stream);
  }
  streamWake_.notify_one();
  const int played = loop ? Mix_PlayChannel(ch, silence_, -1)
                          : Mix_PlayChannelTimed(ch, silence_, -1, static_cast<int>(std::lround(clip.lengthSec() * 1000)));
  if (played < 0 || Mix_RegisterEffect(ch, streamEffect, streamDone, new std::shared_ptr<Stream>(stream)) == 0) {
    if (played >= 0) Mix_HaltChannel(ch);
    stream->finished.store(true);
    Log::warning("audio: could not play '" + clip.name() + "': " + Mix_GetError());
    return {};
  }
  return {ch, 0};
}

ClipHandle AudioSystem::clip(std::string_view name) const {
  auto it = library_.find(std::string(name));
  if (it == library_.end()) {
    Log::warning("audio: no clip named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

std::vector<std::string> AudioSystem::clipNames() const {
  std::vector<std::string> names;
  for (const synth::ClipRecipe& r : recipes_.effects) names.push_back(r.name);
  for (const synth::SongRecipe& s : recipes_.music) names.push_back(s.name);
  return names;
}

ClipHandle AudioSystem::createClip(std::string name, const synth::Pcm& pcm, bool loop) {
  auto clip = std::make_shared<AudioClip>(std::move(name), pcm.seconds(), loop);
  std::vector<std::int16_t> samples;
  Mix_Chunk* chunk = device_ ? chunkOf(pcm, samples, clip->name()) : nullptr;
  if (chunk) {
    std::lock_guard lock(mutex_);
    made_.push_back(clip);
  }
  clip->publish(chunk, std::move(samples));
  return clip;
}

bool AudioSystem::clipsReady(bool includeMusic) const {
  for (const auto& [name, clip] : library_) {
    const bool isMusic = std::find(music_.begin(), music_.end(), clip) != music_.end();
    if ((includeMusic || !isMusic) && !clip->ready()) return false;
  }
  return true;
}

void AudioSystem::waitForClips(bool includeMusic) {
  if (includeMusic)
    for (const ClipHandle& clip : music_) requestSong(clip);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return cancel_.load() || !device_ || clipsReady(includeMusic); });
}

void AudioSystem::waitUntilMade(const ClipHandle& clip) {
  const bool ours = clip && std::any_of(library_.begin(), library_.end(), [&](const auto& e) { return e.second == clip; });
  if (!ours) return;  // only the bank's clips are made in the background
  requestSong(clip);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return cancel_.load() || !device_ || clip->ready(); });
}

int AudioSystem::channelsPlaying() const { return device_ ? Mix_Playing(-1) : 0; }

int AudioSystem::channelVolume(int channel) const {
  if (!device_ || channel < 0 || channel >= static_cast<int>(slots_.size())) return 0;
  return Mix_Volume(channel, -1);
}

int AudioSystem::findChannel(double t) {
  const int count = static_cast<int>(slots_.size());
  // A channel no playback holds and the mixer has finished with...
  for (int ch = 0; ch < count; ++ch) {
    const Slot& s = slots_[static_cast<std::size_t>(ch)];
    if ((s.serial == 0 || s.logicalEnd <= t) && !Mix_Playing(ch)) return ch;
  }
  // ...else more channels...
  if (count < kMaxChannels) {
    const int grown = std::min(kMaxChannels, count + 16);
    Mix_AllocateChannels(grown);
    slots_.resize(static_cast<std::size_t>(grown));
    return count;
  }
  // ...else the channel whose playback ended longest ago, still sounding out
  // (headless frames can run ahead of the device).
  int best = -1;
  for (int ch = 0; ch < count; ++ch) {
    const Slot& s = slots_[static_cast<std::size_t>(ch)];
    if ((s.serial == 0 || s.logicalEnd <= t) && (best < 0 || s.logicalEnd < slots_[static_cast<std::size_t>(best)].logicalEnd))
      best = ch;
  }
  if (best >= 0) Mix_HaltChannel(best);
  return best;
}

AudioSystem::Voice AudioSystem::startVoice(const AudioClip& clip, bool loop, float localVolume, double logicalEnd) {
  if (!device_ || shutDown_) return {};
  Mix_Chunk* chunk = clip.chunk();
  const bool streamed = !chunk && clip.ready() && clip.song() && native_;
  if (!chunk && !streamed) return {};
  const int ch = findChannel(now());
  if (ch < 0) {
    if (!warnedNoChannel_) Log::warning("audio: every mixer channel is busy; a sound was dropped");
    warnedNoChannel_ = true;
    return {};
  }
  Slot& slot = slots_[static_cast<std::size_t>(ch)];
  slot.serial = nextSerial_++;
  slot.logicalEnd = logicalEnd;
  slot.localVolume = localVolume;
  applyVolume(ch);
  if (streamed) {
    const Voice voice = startStream(clip, loop, ch, logicalEnd);
    if (!voice) slot.serial = 0;
    return voice ? Voice{ch, slot.serial} : Voice{};
  }
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::warning("audio: could not play '" + clip.name() + "': " + Mix_GetError());
    slot.serial = 0;
    return {};
  }
  return {ch, slot.serial};
}

void AudioSystem::stopVoice(const Voice& voice) {
  if (!device_ || shutDown_ || voice.channel < 0 || voice.channel >= static_cast<int>(slots_.size())) return;
  Slot& slot = slots_[static_cast<std::size_t>(voice.channel)];
  if (slot.serial != voice.serial) return;  // the channel has moved on to another sound
  Mix_HaltChannel(voice.channel);
  slot.serial = 0;
}

void AudioSystem::setVoiceVolume(const Voice& voice, float localVolume) {
  if (!device_ || shutDown_ || voice.channel < 0 || voice.channel >= static_cast<int>(slots_.size())) return;
  Slot& slot = slots_[static_cast<std::size_t>(voice.channel)];
  if (slot.serial != voice.serial) return;
  slot.localVolume = localVolume;
  applyVolume(voice.channel);
}

void AudioSystem::applyVolume(int channel) {
  Mix_Volume(channel, mixVolume(slots_[static_cast<std::size_t>(channel)].localVolume * master_));
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (!device_ || shutDown_) return;
  for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch)
    if (slots_[static_cast<std::size_t>(ch)].serial != 0) applyVolume(ch);
}

void AudioSystem::resumeWhenReady(AudioSource& source, const ClipHandle& clip) {
  requestSong(clip);
  for (const auto& [s, c] : waiting_)
    if (s == &source && c == clip) return;
  waiting_.emplace_back(Ref<AudioSource>(&source), clip);
}

void AudioSystem::update(double) {
  {
    std::vector<std::string> failures;
    {
      std::lock_guard lock(mutex_);
      failures.swap(failures_);
    }
    for (const std::string& f : failures) Log::warning(f);
  }
  if (waiting_.empty()) return;
  std::vector<std::pair<Ref<AudioSource>, ClipHandle>> still;
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& [source, clip] : waiting) {
    if (!source) continue;
    if (clip->ready()) source->clipReady();
    else still.emplace_back(std::move(source), std::move(clip));
  }
  // clipReady may have queued new waits.
  for (auto& w : still) waiting_.push_back(std::move(w));
}

void AudioSystem::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  {
    std::lock_guard lock(mutex_);  // a worker between its check and its wait must see it
    cancel_.store(true);
  }
  wake_.notify_all();
  done_.notify_all();
  { std::lock_guard lock(streamMutex_); }  // the stream thread is waiting, or sees cancel_ when it checks
  streamWake_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  if (streamThread_.joinable()) streamThread_.join();
  waiting_.clear();
  if (!device_) return;
  Mix_HaltChannel(-1);
  // Clips may outlive the mixer (a component or test still holds them): they become silent.
  for (auto& weak : made_)
    if (ClipHandle clip = weak.lock()) clip->releaseSound();
  made_.clear();
  streams_.clear();  // their channels are halted: the mixer has let go of them
  if (silence_) Mix_FreeChunk(silence_);
  silence_ = nullptr;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = false;
}

AudioSystem& installAudio(EngineContext& engine, synth::Recipes recipes, AudioConfig config) {
  if (AudioSystem* existing = engine.system<AudioSystem>()) return *existing;  // one device per engine
  if (config.driver.empty() && engine.headless()) config.driver = "dummy";
  return engine.addSystem<AudioSystem>(std::move(recipes), std::move(config));
}

}  // namespace tempest
