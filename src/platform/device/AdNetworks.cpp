// Names of the advertising enumerations (see AdNetworks.h).
#include "platform/device/AdNetworks.h"

namespace tempest {

// Maps the advert enumerations to their texts and, for behaviours, back again. The parser compares
// against the same function that writes the names, so each spelling stands in one place.
std::string_view showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::failed: return "failed";
    case ShowResult::skipped: return "skipped";
    case ShowResult::finished: return "finished";
  }
  return "failed";
}

std::optional<AdBehaviour> parseAdBehaviour(std::string_view text) {
  // A behaviour left out of this list would never parse, even with its name added below.
  for (AdBehaviour b : {AdBehaviour::hasVideo, AdBehaviour::hasNone, AdBehaviour::failsToLoad, AdBehaviour::playerSkips})
    if (adBehaviourName(b) == text) return b;
  return std::nullopt;
}

std::string_view adBehaviourName(AdBehaviour behaviour) {
  switch (behaviour) {
    case AdBehaviour::hasVideo: return "has-video";
    case AdBehaviour::hasNone: return "has-none";
    case AdBehaviour::failsToLoad: return "fails-to-load";
    case AdBehaviour::playerSkips: return "player-skips";
  }
  return "has-video";
}

}  // namespace tempest
