/*
 * Forks a child, gives it private user and mount namespaces with a size-limited tmpfs, and passes
 * the body's result back as the exit status. The other two functions act on that mount from inside
 * the body, so what they do to the disk vanishes with the child.
 */
#include "common/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tempest::testing {

namespace {

// Exit status reserved for a failed mount; a body returning 77 is reported as 1, so it is not
// mistaken for a skip.
constexpr int kUnavailable = 77;

bool writeProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// In the child: a user and mount namespace of its own, the tmpfs mounted.
bool mountSmallDisk(const std::filesystem::path& mountPoint, std::size_t bytes) {
  // Read before unshare, because until the maps are written the new namespace reports the overflow
  // ids instead.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // The kernel refuses an unprivileged gid_map write until setgroups is denied.
  writeProcFile("/proc/self/setgroups", "deny");
  if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")) return false;
  if (!writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) return false;
  // Private propagation keeps the new mount out of the parent's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes);
  return ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

}  // namespace

std::optional<int> onSmallDisk(const std::filesystem::path& mountPoint, std::size_t bytes,
                               const std::function<int()>& body) {
  // Empties the stdio buffers, or the child would inherit pending output and print it a second
  // time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (!mountSmallDisk(mountPoint, bytes)) ::_exit(kUnavailable);
    const int result = body();
    std::fflush(nullptr);
    ::_exit(result == kUnavailable ? 1 : result);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return std::nullopt;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) return std::nullopt;
  // A child killed by signal 9 gives 137, so a crash never reads as success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool fillDisk(const std::filesystem::path& mountPoint, std::size_t leave) {
  const std::filesystem::path filler = mountPoint / "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'f');
  off_t size = 0;
  // Ever smaller writes use up the last gaps. Truncating then gives back whole pages: with
  // 4096-byte pages, a leave of 5000 frees 4096.
  for (std::size_t chunk : {std::size_t{4096}, std::size_t{512}, std::size_t{1}})
    for (;;) {
      const ssize_t n = ::write(fd, block.data(), chunk);
      if (n <= 0) break;
      size += n;
    }
  const bool ok = size >= static_cast<off_t>(leave) && ::ftruncate(fd, size - static_cast<off_t>(leave)) == 0;
  ::close(fd);
  return ok;
}

bool makeReadOnly(const std::filesystem::path& mountPoint) {
  // A remount replaces the flags, so nosuid and nodev are repeated. It fails while a file there is
  // open for writing.
  return ::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

}  // namespace tempest::testing
