// The game's font: located once, rasterised by SDL_ttf, lines cached as pictures.
//
// Where the font comes from, first that works: an explicit path (a setting), the
// TEMPEST_FONT environment variable, fontconfig's match for "DejaVu Sans:bold", then
// well-known install paths. Only a regular file of a font's size (up to 64 MiB) is
// read, so a setting naming a folder or a device cannot stop the game from
// starting; a path that was asked for but cannot be used (not such a file, or not a
// font) gets a warning and the next place is tried. Without any font, texts are
// measured by an estimate and not drawn, and one line says so: the game still runs.
//
// Sizes are pixel sizes (the em height SDL_ttf is asked for). A cached line stays
// valid until the next call that renders a line (the cache may evict it then), or,
// while lines are kept, until they are let go.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Surface.h"

struct _TTF_Font;

namespace tempest {

class FontLibrary {
 public:
  explicit FontLibrary(std::string overridePath = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const { return !data_.empty(); }
  const std::string& path() const { return path_; }

  // Width of one line in pixels (no outline).
  int lineWidth(std::string_view text, int pixelSize);
  // Distance between baselines of consecutive lines, in pixels.
  int lineHeight(int pixelSize);
  // Splits at '\n', and, when maxWidth > 0, between words so no line is wider
  // (a single word wider than that gets a line of its own).
  std::vector<std::string> wrap(std::string_view text, int pixelSize, int maxWidth);

  // The line as a picture: fill colour, with an outline of `outline` pixels around it
  // when outline > 0 (the picture then grows by 2·outline each way). Null for an
  // empty line or without a font.
  const Surface* renderLine(std::string_view text, int pixelSize, Color fill, int outline = 0,
                            Color outlineColor = Color::black());

  std::size_t cachedLines() const { return cache_.size(); }
  // While kept, no cached line is dropped (lines of a frame still being drawn);
  // letting go trims the cache back to its budget.
  void keepLines(bool keep);
  void clearCache();

  // Finds a font file as described above, by its type and size only (the
  // constructor also checks it is a font); empty when there is none.
  static std::string locate(const std::string& overridePath);

 private:
  struct Entry {
    std::string key;
    Surface image;
  };
  _TTF_Font* font(int pixelSize, int outline);
  void trim();

  std::string path_;
  std::vector<unsigned char> data_;
  std::map<int, _TTF_Font*> fonts_;  // key: size << 8 | outline
  std::map<int, std::uint64_t> fontUse_;  // when each open font was last asked for
  std::uint64_t fontClock_ = 0;
  std::list<Entry> lru_;             // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> cache_;
  std::size_t cachedBytes_ = 0;
  bool ttfStarted_ = false;
  bool keep_ = false;
};

}  // namespace tempest
