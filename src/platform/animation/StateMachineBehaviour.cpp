/*
 * Looks up behaviour classes and their fields by name and checks that a value fits a field's
 * declared type.
 */
#include "platform/animation/StateMachineBehaviour.h"

namespace tempest {

const BehaviourClassInfo::Field* BehaviourClassInfo::field(std::string_view fieldName) const {
  for (const Field& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// The returned text is a predicate without a subject, so the caller has to put the field's name
// before it. Values that pass are the ones the field's assign function can unpack without std::get
// throwing.
std::string BehaviourClassInfo::checkValue(const Field& field, const BehaviourValue& value) {
  switch (field.type) {
    case BehaviourFieldType::boolean:
      if (std::holds_alternative<bool>(value)) return {};
      return "must be true or false";
    case BehaviourFieldType::integer:
      // A whole number must be held as an integer: 3 passes, 3.0 held as a double does not. The
      // range check below protects the narrowing to int in assign.
      if (!std::holds_alternative<std::int64_t>(value)) return "must be a whole number";
      if (std::get<std::int64_t>(value) < INT32_MIN || std::get<std::int64_t>(value) > INT32_MAX)
        return "is out of range";
      return {};
    case BehaviourFieldType::real:
      if (std::holds_alternative<double>(value) || std::holds_alternative<std::int64_t>(value)) return {};
      return "must be a number";
    case BehaviourFieldType::text:
      if (std::holds_alternative<std::string>(value)) return {};
      return "must be a text";
  }
  return "has an unknown type";
}

std::shared_ptr<const BehaviourClassInfo> BehaviourRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

void BehaviourRegistry::remove(std::string_view name) {
  auto it = classes_.find(name);
  // Erasing drops only the registry's reference; a class still held through a shared_ptr elsewhere
  // lives on.
  if (it != classes_.end()) classes_.erase(it);
}

}  // namespace tempest
