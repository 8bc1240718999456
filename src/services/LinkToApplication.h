// A button that opens a store page: on click the button sound, then the store link
// "market://details?id=" + packageName (opened as the store's web page on the
// desktop, platform/device/UrlOpener.h). And the privacy-policy link.
#pragma once

#include <string>

#include "foundation/CSingleTons.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class LinkToApplication : public SingletonOf<LinkToApplication> {
 public:
  LinkToApplication() = default;
  LinkToApplication(const LinkToApplication& other) : SingletonOf(other), packageName(other.packageName) {}

  std::string packageName;  // scene data
  Ref<Button> btnGO;        // the button on the same object (found at Start)

  void Start() override;
  void OpenStore();
};

// The privacy-policy link; the address is a setting (an https address): the scene's
// own, or the run's (ServiceSettings) when the scene names none.
class privcyplcy : public ComponentOf<privcyplcy> {
 public:
  std::string address;

  void privacyPolicy();
};

}  // namespace tempest
