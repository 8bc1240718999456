#include "platform/storage/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tempest {

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
  // Non-blocking, so opening a pipe with no writer does not wait; the type is then
  // checked on the open file itself, not on a path that could change meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "it is a folder";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    error = "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  };
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(info.st_size));
  } catch (...) {
    error = "not enough memory to read it";
    return std::nullopt;
  }
  std::size_t have = 0;
  while (true) {
    // One byte more than the file had, to notice it growing past the limit.
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) return tooLarge();
      try {
        bytes.resize(bytes.size() + std::min<std::size_t>(maxBytes + 1 - bytes.size(), 64u << 10));
      } catch (...) {
        error = "not enough memory to read it";
        return std::nullopt;
      }
    }
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  if (have > maxBytes) return tooLarge();
  bytes.resize(have);
  return bytes;
}

}  // namespace tempest
