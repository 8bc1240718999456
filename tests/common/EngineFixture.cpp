/*
 * Ties two test resources to object lifetime: the log sink is swapped and then restored, and a
 * randomly named directory is created and then deleted.
 */
#include "common/EngineFixture.h"

#include <random>

namespace tempest::testing {

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("tempest-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights on the folder come back first, since a test may have removed them; errors go to
  // ec because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tempest::testing
