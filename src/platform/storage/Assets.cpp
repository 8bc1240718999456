/*
 * Finds the assets folder and reads single assets from it whole, under a size limit. A read first
 * checks the name as text, then opens the file, and checks type and size on the open descriptor,
 * so the file checked is the file read. Failures come back as text in the result, with the bytes
 * left empty.
 */
#include "platform/storage/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/storage/Descriptor.h"

namespace tempest {

namespace {

std::string quoted(std::string_view path) { return "'" + std::string(path) + "'"; }

}  // namespace

bool isAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  // For "look/a.json" the parts are "look" (0 to 4) and "a.json" (5 to 11); the next start, 12, is
  // past the size of 11 and ends the loop. An empty part, as in "a//b", refuses the path.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\0' || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

AssetFolder::AssetFolder(std::filesystem::path root, std::size_t maxBytes)
    : root_(std::move(root)), maxBytes_(maxBytes) {}

std::string AssetFolder::where() const { return "the folder " + root_.string(); }

AssetRead AssetFolder::read(std::string_view path) const {
  AssetRead r;
  if (!isAssetPath(path)) {
    r.error = quoted(path) + " is not an asset path (a relative path inside the assets, without '.' or '..' parts)";
    return r;
  }
  const std::filesystem::path full = root_ / std::filesystem::path(std::string(path));
  r.source = full.string();
  const auto cannotRead = [&](int error) {
    r.error = "asset " + std::string(path) + " cannot be read (" + r.source + ": " + std::strerror(error) + ")";
    return r;
  };
  Descriptor file;
  // Non-blocking, so a pipe or device put where an asset belongs cannot hang the open.
  do file.fd = ::open(r.source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (file.fd < 0 && errno == EINTR);
  if (file.fd < 0) {
    const int error = errno;
    // Only these two errors mean that nothing is there; others, such as a denied permission, keep
    // the system's reason.
    if (error != ENOENT && error != ENOTDIR) return cannotRead(error);
    std::error_code ec;
    // Looked up just for the message, to tell a missing file from a missing assets folder.
    const bool rootThere = std::filesystem::is_directory(root_, ec);
    r.error = "missing asset " + std::string(path) + " (not in " + where() +
              (rootThere ? "" : ", which does not exist") + "; TEMPEST_ASSETS names the game's assets folder)";
    return r;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return cannotRead(errno);
  if (!S_ISREG(info.st_mode)) {
    r.error = "asset " + std::string(path) + " is not a regular file (" + r.source + ")";
    return r;
  }
  const auto tooLarge = [&](std::size_t size) {
    r.error = "asset " + std::string(path) + " is too large (" + std::to_string(size) + " bytes; at most " +
              std::to_string(maxBytes_) + ")";
    r.bytes.clear();
    return r;
  };
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes_)
    return tooLarge(static_cast<std::size_t>(info.st_size));
  // The file may grow while it is read: read to its end, but never past the limit.
  r.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  // The buffer has one byte more than the reported size, so for an unchanged file the read that
  // returns 0 still has room and nothing needs to grow.
  for (;;) {
    if (got == r.bytes.size()) {
      // The buffer stops growing at maxBytes_ + 1, so a full one of that size proves the file too
      // large. With a limit of 100, a file reported as 10 bytes that keeps growing gets buffers of
      // 11, 22, 44, 88 and 101 bytes, and is refused when the last is full.
      if (r.bytes.size() > maxBytes_) return tooLarge(got);
      r.bytes.resize(std::min(r.bytes.size() * 2, maxBytes_ + 1));
    }
    const ssize_t n = ::read(file.fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved before anything else runs, and the partial bytes are dropped so that a
      // failure carries no data.
      const int error = errno;
      r.bytes.clear();
      return cannotRead(error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes_) return tooLarge(got);
  // Cuts off the unused end, which is longer than one byte if the file shrank after fstat.
  r.bytes.resize(got);
  return r;
}

std::unique_ptr<Assets> openAssets() {
  // An Android build reads the package's assets here instead (docs/android-assets.md).
  return std::make_unique<AssetFolder>(assetsDirectory());
}

std::filesystem::path assetsDirectory() {
  const char* env = std::getenv("TEMPEST_ASSETS");
  // An empty variable counts as unset. A set one wins without a check, so a wrong folder shows up
  // only when an asset is read.
  if (env && *env) return env;
  std::error_code ec;
  if (std::filesystem::is_directory("assets", ec)) return "assets";
#ifdef TEMPEST_SOURCE_ASSETS
  return TEMPEST_SOURCE_ASSETS;
#else
  // Returned although the folder was not found; if it is still missing at a read, the error says
  // so.
  return "assets";
#endif
}

}  // namespace tempest
