// The menu screens' builders: home, and the screens whose pages come with the modes,
// the economy and the services (each with its title and a working back button).
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildHomeScreen(Scene& scene);

GameObject& BuildCharacterScreen(Scene& scene);
GameObject& BuildLuckySpinScreen(Scene& scene);
GameObject& BuildShopScreen(Scene& scene);
GameObject& BuildBlackMarketScreen(Scene& scene);
GameObject& BuildProfileScreen(Scene& scene);
GameObject& BuildDailyRewardsScreen(Scene& scene);
GameObject& BuildSettingsScreen(Scene& scene);

}  // namespace tempest
