// The dialogs' builders. Each builds a dialog's root canvas in the shared frame
// (menu::dialogFrame, or menu::dialogCanvas for a panel of its own) and wires its
// component. The standard dialogs (messages, questions, reward notices, the currency
// notices, the offers to watch a video) are in StandardDialogs.cpp, the fight's (the
// pause dialog, the tutorial panel) in FightDialogs.cpp.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildWarningDialog(Scene& scene);
GameObject& BuildConfirmDialog(Scene& scene);
GameObject& BuildYesNoDialog(Scene& scene);
GameObject& BuildSelectAvatarDialog(Scene& scene);
GameObject& BuildQuitDialog(Scene& scene);
GameObject& BuildOkDialog(Scene& scene);
GameObject& BuildClaimRewardDialog(Scene& scene);
GameObject& BuildGoSpinDialog(Scene& scene);
GameObject& BuildWarningZeniDialog(Scene& scene);
GameObject& BuildWarningDiamondDialog(Scene& scene);
GameObject& BuildWatchAdsLuckySpinDialog(Scene& scene);
GameObject& BuildWatchAdsShopDialog(Scene& scene);

GameObject& BuildPauseDialog(Scene& scene);
GameObject& BuildTutorialsDialog(Scene& scene);

}  // namespace tempest
