/*
 * Passes every line through one function that, under a single mutex, drops it if it is below the
 * minimum level, then hands it to the installed sink or, without one, prints it on stderr. The
 * setters take the same mutex, so a change never lands in the middle of a line.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace tempest {

namespace {

// Built on first use, so logging also works from static initialisers in other files.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

LogLevel& minimumLevel() {
  static LogLevel level = LogLevel::info;
  return level;
}

void write(LogLevel level, std::string_view line) {
  // Held while the sink runs: a sink must not log or call the setters, as this mutex is not
  // recursive.
  std::lock_guard lock(sinkMutex());
  if (level < minimumLevel()) return;
  if (currentSink()) {
    currentSink()(level, line);
    return;
  }
  const char* prefix = level == LogLevel::error ? "error: " : level == LogLevel::warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

namespace Log {
void info(std::string_view line) { write(LogLevel::info, line); }
void warning(std::string_view line) { write(LogLevel::warning, line); }
void error(std::string_view line) { write(LogLevel::error, line); }

LogSink setSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void setMinimumLevel(LogLevel level) {
  std::lock_guard lock(sinkMutex());
  minimumLevel() = level;
}
}  // namespace Log

}  // namespace tempest
