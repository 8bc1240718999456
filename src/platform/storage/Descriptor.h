// A POSIX file descriptor closed when its scope ends, and a write that finishes:
// the small pieces the storage module's file code shares.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace tempest {

struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  // Closes now; the result of ::close (0 when there was nothing to close).
  int close() {
    const int result = fd >= 0 ? ::close(fd) : 0;
    fd = -1;
    return result;
  }
};

// Writes all of `data`, going on after short writes and interrupts; false with errno
// set on an error.
inline bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace tempest
