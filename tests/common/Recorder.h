// A component that records its lifecycle calls into a shared journal, for tests of
// hook order and routine timing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace tempest::testing {

using Journal = std::vector<std::string>;

class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder() = default;
  Recorder(std::shared_ptr<Journal> journal, std::string label)
      : journal_(std::move(journal)), label_(std::move(label)) {}

  void Awake() override { log("Awake"); }
  void OnEnable() override { log("OnEnable"); }
  void Start() override { log("Start"); }
  void FixedUpdate() override { log("FixedUpdate"); }
  void Update() override { log("Update"); }
  void LateUpdate() override { log("LateUpdate"); }
  void OnDisable() override { log("OnDisable"); }
  void OnDestroy() override { log("OnDestroy"); }

  void log(const std::string& what) {
    if (journal_) journal_->push_back(label_.empty() ? what : label_ + "." + what);
  }
  const std::string& label() const { return label_; }

 private:
  std::shared_ptr<Journal> journal_;
  std::string label_;
};

}  // namespace tempest::testing
