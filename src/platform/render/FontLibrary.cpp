/*
 * Finds a usable font file, keeps its bytes in memory, and measures, wraps and renders lines of
 * text with it. The constructor walks candidates() in order until font() can open one; after that
 * data_ backs the open sizes and must stay unchanged while they exist. Measuring and rendering
 * both get their sizes through font(), which closes the least recently used one when too many are
 * open. renderLine() keeps its pictures in lru_, indexed by cache_, and trim() drops the oldest
 * ones when the budget is passed.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/FileRead.h"
#include "platform/render/Shading.h"

namespace tempest {

namespace {

// Text pictures kept: a frame's lines fit many times over (a HUD frame holds well
// under 1 MB of them); more only holds counters and timers long gone.
constexpr std::size_t kMaxCachedBytes = 6u << 20;
// Sizes kept open: each open size holds its own glyph caches in SDL_ttf (≈1 MB).
constexpr std::size_t kMaxOpenFonts = 12;
// Bounds the entries where pictures are tiny: at 6 MiB over 4096 lines, this limit is reached
// first when pictures average under 1536 bytes, or 384 pixels.
constexpr std::size_t kMaxCachedLines = 4096;
constexpr int kMaxPixelSize = 400;
constexpr std::size_t kMinFontBytes = 17, kMaxFontBytes = 64u << 20;

// fontconfig, loaded at run time so the game needs no fontconfig headers and still
// runs where there is none (Android).
std::string fontconfigMatch(const char* pattern) {
  // Where the library is missing the result is empty, and candidates() goes on with the fixed
  // paths.
  void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return {};
  using Init = void* (*)();
  using Parse = void* (*)(const unsigned char*);
  using Substitute = int (*)(void*, void*, int);
  using Default = void (*)(void*);
  using Match = void* (*)(void*, void*, int*);
  using GetString = int (*)(const void*, const char*, int, unsigned char**);
  using Destroy = void (*)(void*);
  auto init = reinterpret_cast<Init>(dlsym(lib, "FcInitLoadConfigAndFonts"));
  auto parse = reinterpret_cast<Parse>(dlsym(lib, "FcNameParse"));
  auto substitute = reinterpret_cast<Substitute>(dlsym(lib, "FcConfigSubstitute"));
  auto defaults = reinterpret_cast<Default>(dlsym(lib, "FcDefaultSubstitute"));
  auto match = reinterpret_cast<Match>(dlsym(lib, "FcFontMatch"));
  auto getString = reinterpret_cast<GetString>(dlsym(lib, "FcPatternGetString"));
  auto destroyPattern = reinterpret_cast<Destroy>(dlsym(lib, "FcPatternDestroy"));
  auto destroyConfig = reinterpret_cast<Destroy>(dlsym(lib, "FcConfigDestroy"));
  using Fini = void (*)();
  auto fini = reinterpret_cast<Fini>(dlsym(lib, "FcFini"));
  std::string result;
  // A symbol that is missing gives a null pointer, so nothing is called unless the whole set was
  // found. FcFini is left out as it is optional and tested on its own.
  if (init && parse && substitute && defaults && match && getString && destroyPattern && destroyConfig) {
    if (void* config = init()) {
      if (void* pat = parse(reinterpret_cast<const unsigned char*>(pattern))) {
        // FcFontMatch expects a pattern already completed by the configuration's substitutions and
        // the defaults, so both come first.
        substitute(config, pat, 0 /* FcMatchPattern */);
        defaults(pat);
        int status = 0;
        if (void* found = match(config, pat, &status)) {
          unsigned char* file = nullptr;
          // The path belongs to the found pattern. It is copied into result before that pattern is
          // destroyed and the library unloaded.
          if (getString(found, "file", 0, &file) == 0 /* FcResultMatch */ && file)
            result = reinterpret_cast<const char*>(file);
          destroyPattern(found);
        }
        destroyPattern(pat);
      }
      destroyConfig(config);
    }
  }
  // Nothing else in the process uses fontconfig: release its caches too.
  if (fini) fini();
  dlclose(lib);
  return result;
}

// Every place the font may come from, first choice first; the first `explicitCount`
// were asked for (a setting, TEMPEST_FONT), the rest are the system's.
std::vector<std::string> candidates(const std::string& overridePath, std::size_t& explicitCount) {
  std::vector<std::string> list;
  if (!overridePath.empty()) list.push_back(overridePath);
  if (const char* env = std::getenv("TEMPEST_FONT"); env && *env) list.emplace_back(env);
  // Counted before the system's places are added. With both a setting and TEMPEST_FONT this is 2,
  // so failures at indexes 0 and 1 are warned about and later ones pass silently.
  explicitCount = list.size();
  const std::string matched = fontconfigMatch("DejaVu Sans:bold");
  if (!matched.empty()) list.push_back(matched);
  for (const char* known : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                            "/system/fonts/Roboto-Bold.ttf", "/system/fonts/DroidSans-Bold.ttf"})
    list.emplace_back(known);
  return list;
}

// Only a regular file of a font's size is read: a folder, a device (/dev/zero) or
// a pipe named by a setting is refused before any read.
std::optional<std::vector<unsigned char>> readFontFile(const std::string& path, std::string& why) {
  const std::optional<std::string> bytes = readRegularFile(path, kMaxFontBytes, why);
  if (!bytes) return std::nullopt;
  if (bytes->size() < kMinFontBytes) {
    why = "it is too small to be a font";
    return std::nullopt;
  }
  return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

bool looksReadable(const std::string& path) {
  std::error_code ec;
  // Anything but a regular file gets size 0, which fails the minimum below; an error from either
  // call also makes the answer false.
  const auto size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  return !ec && size >= kMinFontBytes && size <= kMaxFontBytes;
}

}  // namespace

// Checks candidates without reading them, so a file returned here may still be refused by the
// constructor.
std::string FontLibrary::locate(const std::string& overridePath) {
  std::size_t explicitCount = 0;
  const std::vector<std::string> list = candidates(overridePath, explicitCount);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (looksReadable(list[i])) return list[i];
    if (i < explicitCount) Log::warning("font " + list[i] + " cannot be read; looking elsewhere");
  }
  return {};
}

// Each candidate is read in full and then opened as a trial. data_ is emptied again after a
// failure, because available() and font() take non-empty data to mean a working font.
FontLibrary::FontLibrary(std::string overridePath) {
  std::size_t explicitCount = 0;
  const std::vector<std::string> list = candidates(overridePath, explicitCount);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string why;
    auto bytes = readFontFile(list[i], why);
    if (bytes) {
      data_ = std::move(*bytes);
      if (!ttfStarted_) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
          Log::error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
          data_.clear();
          return;
        }
        ttfStarted_ = true;
      }
      // Opening one size proves that SDL_ttf accepts the bytes; data_ must already be filled, as
      // font() reads from it.
      if (font(16, 0)) {
        path_ = list[i];
        return;
      }
      why = std::string("it is not a font SDL_ttf can use (") + TTF_GetError() + ")";
      data_.clear();
    }
    if (i < explicitCount) Log::warning("font " + list[i] + " cannot be used: " + why + "; using the default font");
  }
  Log::error("no font found: texts are not drawn (install fonts-dejavu-core or set a font path)");
}

FontLibrary::~FontLibrary() {
  // Fonts are closed before SDL_ttf shuts down and before data_, which they read from, is
  // destroyed.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize, int outline) {
  if (data_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, 255);
  // The outline fits the low byte after clamping, so keys cannot clash: size 16 with outline 2 is
  // 16 * 256 + 2 = 4098.
  const int key = pixelSize << 8 | outline;
  // A counter serves as the time of use; it grows with each request, so the smallest value marks
  // the least recently used font.
  fontUse_[key] = ++fontClock_;
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Close the size asked for longest ago (callers use a font at once, never two calls apart).
  while (fonts_.size() >= kMaxOpenFonts) {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (fontUse_[it->first] < fontUse_[oldest->first]) oldest = it;
    TTF_CloseFont(oldest->second);
    fontUse_.erase(oldest->first);
    fonts_.erase(oldest);
  }
  // The stream reads data_ in place, without a copy. The 1 passed to TTF_OpenFontRW hands the
  // stream to SDL_ttf, which frees it even when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
  if (!f) return nullptr;
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

int FontLibrary::lineWidth(std::string_view text, int pixelSize) {
  if (text.empty()) return 0;
  TTF_Font* f = font(pixelSize, 0);
  // The estimate counts bytes, not characters: 10 bytes at size 20 give about 124 pixels, and
  // accented letters count more than once.
  if (!f) return static_cast<int>(static_cast<float>(text.size()) * static_cast<float>(pixelSize) * 0.62f);
  int w = 0, h = 0;
  const std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontLibrary::lineHeight(int pixelSize) {
  TTF_Font* f = font(pixelSize, 0);
  // Adding 0.5 rounds to the nearest pixel: size 20 gives 23.4, and so 23.
  if (!f) return static_cast<int>(static_cast<float>(pixelSize) * 1.17f + 0.5f);
  return TTF_FontLineSkip(f);
}

// Fills each line greedily, measuring the whole candidate line again for each word added. Empty
// text gives one empty line, and a trailing '\n' adds another.
std::vector<std::string> FontLibrary::wrap(std::string_view text, int pixelSize, int maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (maxWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string current;
      std::size_t pos = 0;
      bool any = false;
      // The "<=" lets an empty paragraph run once, so blank lines survive. After the last word pos
      // is size + 1, which ends the loop.
      while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The empty test puts a word that is too wide on a line of its own, unsplit. Joining onto
        // an empty line adds no space, so leading spaces are lost when wrapping, while repeated
        // spaces inside a line are kept.
        if (!current.empty() && lineWidth(candidate, pixelSize) > maxWidth) {
          lines.push_back(current);
          current = std::string(word);
        } else {
          current = std::move(candidate);
        }
        any = true;
        pos = space + 1;
      }
      if (any) lines.push_back(current);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// All three must be reset together. Pictures handed out by renderLine() become invalid here, even
// while lines are kept.
void FontLibrary::clearCache() {
  cache_.clear();
  lru_.clear();
  cachedBytes_ = 0;
}

// Returns a picture owned by the cache, not the caller. Arguments are clamped before the key is
// built, so requests that clamp to the same values share one entry.
const Surface* FontLibrary::renderLine(std::string_view text, int pixelSize, Color fill, int outline,
                                       Color outlineColor) {
  if (text.empty() || data_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, pixelSize);
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text);
  key.push_back('\x1f');
  // Without an outline its colour is keyed as 0, so calls that differ only in an unused outline
  // colour share a picture. The numbers form a tail of fixed length, which keeps keys distinct
  // whatever the text contains.
  const std::uint32_t fillKey = fill.premultiplied(), outlineKey = outline > 0 ? outlineColor.premultiplied() : 0;
  for (std::uint32_t v : {static_cast<std::uint32_t>(pixelSize), static_cast<std::uint32_t>(outline), fillKey, outlineKey})
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Splicing moves the entry to the front without invalidating its iterator, so cache_ needs no
    // update and the picture stays where it is.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->image;
  }

  const std::string s(text);
  const auto render = [&](int outlinePx) -> SDL_Surface* {
    TTF_Font* f = font(pixelSize, outlinePx);
    if (!f) return nullptr;
    const SDL_Color sc{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), sc);
    if (!raw) return nullptr;
    // Converted to a fixed layout so that composite() finds the coverage in the top byte of each
    // pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
  };
  SDL_Surface* body = render(0);
  if (!body) return nullptr;
  // If the outlined rendering fails, the line is still made, without a rim and at the body's size.
  SDL_Surface* rim = outline > 0 ? render(outline) : nullptr;
  const int w = rim ? rim->w : body->w, h = rim ? rim->h : body->h;
  Surface image(w, h);
  // Glyph coverage is the alpha of a white rendering; colours are applied here.
  const auto composite = [&image](SDL_Surface* src, int ox, int oy, Color color) {
    const std::uint32_t c = color.premultiplied();
    for (int y = 0; y < src->h; ++y) {
      const int ty = y + oy;
      if (ty < 0 || ty >= image.height()) continue;
      // The pitch is in bytes and may include padding, so the row is found by byte steps before
      // the cast to pixels.
      const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * src->pitch);
      std::uint32_t* out = image.row(ty);
      for (int x = 0; x < src->w; ++x) {
        const int tx = x + ox;
        if (tx < 0 || tx >= image.width()) continue;
        const std::uint32_t a = in[x] >> 24;
        if (a == 0) continue;
        out[tx] = shading::over(out[tx], shading::scale(c, a));
      }
    }
  };
  // The rim goes down first so the fill ends on top of it. The body is shifted to sit inside the
  // larger picture: with outline 2, its pixel (0, 0) lands at (2, 2).
  if (rim) composite(rim, 0, 0, outlineColor);
  composite(body, rim ? outline : 0, rim ? outline : 0, fill);
  if (rim) SDL_FreeSurface(rim);
  SDL_FreeSurface(body);

  // Counted before the move below, which takes the pixels out of image.
  cachedBytes_ += image.pixels().size() * 4;
  lru_.push_front({key, std::move(image)});
  cache_[key] = lru_.begin();
  trim();
  return &lru_.front().image;
}

// Drops entries from the back, the least recently used. The newest always stays, even when it
// alone exceeds the byte budget, because renderLine() returns a pointer to it.
void FontLibrary::trim() {
  if (keep_) return;
  while ((cachedBytes_ > kMaxCachedBytes || cache_.size() > kMaxCachedLines) && lru_.size() > 1) {
    cachedBytes_ -= lru_.back().image.pixels().size() * 4;
    // The key is stored in the entry itself, so the index is cleared before the entry is removed.
    cache_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

void FontLibrary::keepLines(bool keep) {
  keep_ = keep;
  trim();
}

}  // namespace tempest
