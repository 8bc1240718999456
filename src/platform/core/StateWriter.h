// Where a component writes the state it wants tools to see (the automation `dump`).
//
// Keys are written in order inside the current object; inside an array the key is
// ignored. Implementations decide the format (JSON for dumps).
#pragma once

#include <cstdint>
#include <string_view>

namespace tempest {

class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void writeBool(std::string_view key, bool value) = 0;
  virtual void writeInt(std::string_view key, std::int64_t value) = 0;
  virtual void writeNumber(std::string_view key, double value) = 0;
  virtual void writeText(std::string_view key, std::string_view value) = 0;
  virtual void beginObject(std::string_view key) = 0;
  virtual void endObject() = 0;
  virtual void beginArray(std::string_view key) = 0;
  virtual void endArray() = 0;
};

}  // namespace tempest
