// A headless engine per test, a temporary data directory and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tempest::testing {

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineConfig config = {}) : engine_(std::make_unique<Engine>(config)) {}
  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scenes().activeScene(); }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace tempest::testing
