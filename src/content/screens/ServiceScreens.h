// The services' screens: the waiting panel shown while an advert loads
// (`waiting_load_ads`), the thanks shown after a rewarded video paid
// (`thanks_for_watching`), and the more-games page with the rotating
// cross-promotion icon (`more_games`).
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildWaitingAdsScreen(Scene& scene);
GameObject& BuildThanksScreen(Scene& scene);
GameObject& BuildMoreGamesScreen(Scene& scene);

}  // namespace tempest
