// The daily-missions dialog: a panel with one row per mission of the day.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildDailyMissionDialog(Scene& scene);

}  // namespace tempest
