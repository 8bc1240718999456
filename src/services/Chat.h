// The local chat panel: a message box that slides in from the right, keeps the last
// nine lines, and sends on its button or on Enter. Nothing leaves the device.
//
// `counter` counts the lines sent; from the tenth on, each new line removes the
// oldest, so at most nine remain. An empty input sends nothing and is not counted.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollViews.h"
#include "platform/ui/Selectable.h"

namespace tempest {

// One message line.
class ChatDetail : public ComponentOf<ChatDetail> {
 public:
  Ref<Text> _IdUser;
  Ref<Text> _Content;

  // `id` + " is saying: " and `content`.
  void UpdateDetail(const std::string& id, const std::string& content);
};

class Chat : public ComponentOf<Chat> {
 public:
  static constexpr float kHiddenX = 800;  // the panel's x when slid out
  static constexpr int kLinesKept = 9;

  // --- scene data ---
  Ref<GameObject> mChatDetailPre;  // template of a line (with a ChatDetail)
  Ref<Button> btnSend;
  Ref<Button> btn_iconChat;
  Ref<RectTransform> chatBoxArea;
  Ref<InputField> inputField;
  Ref<GameObject> root;  // parent of the lines

  std::vector<Ref<ChatDetail>> messageList;
  float counter = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OpenChat();
  void HideChat();
  void UpdateChat();
  void UpdateContent(const std::string& /*id*/, const std::string& /*content*/) {}
  void EventIconChat();

 private:
  void slideTo(float x);
};

}  // namespace tempest
