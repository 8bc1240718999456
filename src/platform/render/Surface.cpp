/*
 * Holds a picture as rows of 32-bit ARGB pixels and moves it to and from image files through SDL.
 * Loading goes through fromSdl(), which converts the decoded picture to ARGB8888 and premultiplies
 * it; saving drops the alpha, encodes a PNG into a string and hands the bytes to
 * writeFileReplacing() only once the encoding has succeeded. Failures come back as false or
 * nullopt, with a message when `error` isn't null.
 */
#include "platform/render/Surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/storage/FileWriter.h"

namespace tempest {

Surface::Surface(int width, int height, std::uint32_t fill) {
  resize(width, height);
  clear(fill);
}

// Old contents are lost: the pixels all become 0, even when the size stays the same. Negative
// sizes count as 0.
void Surface::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0u);
}

void Surface::clear(std::uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

namespace {

// An SDL stream that appends what is written to a string: the PNG is encoded in
// memory and then written through the file writer.
std::string& bytesOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

// Borrows `out`, which must outlive the stream; closing frees the stream alone.
SDL_RWops* appendingStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(bytesOf(self).size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // The encoder may ask where it is; it never moves.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the PNG stream cannot seek");
    return static_cast<Sint64>(bytesOf(self).size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    bytesOf(self).append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool Surface::savePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "nothing has been rendered yet";
    return false;
  }
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) {
    if (error) *error = SDL_GetError();
    return false;
  }
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by pitch, which can exceed 3 * width_ through padding.
    auto* out = static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
    const std::uint32_t* in = row(y);
    for (int x = 0; x < width_; ++x) {
      out[3 * x + 0] = static_cast<std::uint8_t>(in[x] >> 16);
      out[3 * x + 1] = static_cast<std::uint8_t>(in[x] >> 8);
      out[3 * x + 2] = static_cast<std::uint8_t>(in[x]);
    }
  }
  std::string png;
  SDL_RWops* stream = appendingStream(png);
  // The 1 makes SDL_image close the stream, so it isn't freed here.
  const bool encoded = stream && IMG_SavePNG_RW(rgb, stream, 1) == 0;
  SDL_FreeSurface(rgb);
  if (!encoded) {
    if (error) *error = std::string("cannot encode the screenshot for ") + path + ": " + IMG_GetError();
    return false;
  }
  const StorageStatus written = writeFileReplacing(path, png, "the screenshot");
  if (!written && error) *error = written.error();
  return written.ok();
}

namespace {
// Takes over `loaded` and frees it whether or not the conversion works; null stands for a failed
// decode, which lets both loaders pass their result straight in.
std::optional<Surface> fromSdl(SDL_Surface* loaded, std::string* error, const std::string& what) {
  if (!loaded) {
    if (error) *error = "cannot read " + what + ": " + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    if (error) *error = "cannot convert " + what + ": " + SDL_GetError();
    return std::nullopt;
  }
  Surface s(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::uint32_t* out = s.row(y);
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t p = in[x], a = p >> 24;
      // Rounds to the nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100.
      const auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
      out[x] = a << 24 | mul((p >> 16) & 0xff) << 16 | mul((p >> 8) & 0xff) << 8 | mul(p & 0xff);
    }
  }
  SDL_FreeSurface(argb);
  return s;
}
}  // namespace

std::optional<Surface> Surface::loadImage(const std::string& path, std::string* error) {
  return fromSdl(IMG_Load(path.c_str()), error, path);
}

std::optional<Surface> Surface::loadImage(const void* bytes, std::size_t size, std::string* error) {
  // SDL_RWFromConstMem() takes the length as an int, so larger sizes are refused before the cast.
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    if (error) *error = "cannot read picture: no data";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  // The 1 hands the stream to IMG_Load_RW(), which closes it.
  return fromSdl(IMG_Load_RW(rw, 1), error, "picture");
}

}  // namespace tempest
