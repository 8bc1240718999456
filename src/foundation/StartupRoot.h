// How a start-up member tells the application root that it has started.
//
// The application root builds the long-lived managers one at a time and moves on
// when each reports. The root lives above the members' folders, so members do not
// name its class: the root implements StartupRoot, and a member calls
// reportStartupComplete with its own object. The root is found through the registry
// (the live, active CSingleTons that is a StartupRoot); while no root is loaded
// (tools, tests, a manager placed in a scene by hand) the report does nothing.
#pragma once

namespace tempest {

class GameObject;

class StartupRoot {
 public:
  virtual ~StartupRoot() = default;
  // Called once by each start-up member, with its own object, when it has started.
  virtual void OnComplete(GameObject& obj) = 0;
};

// Reports `member` to the live application root; returns false when there is none.
bool reportStartupComplete(GameObject& member);

}  // namespace tempest
