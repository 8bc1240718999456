// Plain log lines on standard error, with a replaceable sink so tests can read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tempest {

enum class LogLevel { info, warning, error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Replaces where lines go; returns the previous sink. An empty sink restores stderr.
LogSink setSink(LogSink sink);
// Lines below this level are dropped (simulation runs quieten the fight's chatter).
void setMinimumLevel(LogLevel level);
}  // namespace Log

}  // namespace tempest
