// The chat panel (see Chat.h).
#include "services/Chat.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

namespace tempest {

// Runs the local chat panel: the icon button opens it, and the send button or Enter turns the
// input text into a copy of the line template under `root`. The icon and send buttons take turns
// being visible, and sliding only moves the panel's x. `messageList` holds the lines oldest first,
// which is what lets the front one be dropped when the panel is full.
void ChatDetail::UpdateDetail(const std::string& id, const std::string& content) {
  if (Text* t = _IdUser.get()) t->text = id + " is saying: ";
  if (Text* t = _Content.get()) t->text = content;
}

void Chat::Awake() {
  counter = 0;
  messageList.clear();
}

void Chat::Start() {
  HideChat();
  // The listeners hold a Ref instead of `this`, so a click after the chat is gone finds null and
  // does nothing.
  Ref<Chat> self(this);
  if (Button* icon = btn_iconChat.get())
    icon->onClick.addListener([self] {
      if (Chat* live = self.get()) live->EventIconChat();
    });
  if (Button* send = btnSend.get()) {
    send->gameObject().setActive(false);
    send->onClick.addListener([self] {
      Chat* live = self.get();
      if (live == nullptr) return;
      live->UpdateChat();
      if (Button* icon = live->btn_iconChat.get()) icon->gameObject().setActive(true);
      if (Button* s = live->btnSend.get()) s->gameObject().setActive(false);
      live->HideChat();
    });
  }
}

void Chat::Update() {
  // Enter sends but leaves the panel open; only the send button also hides it and brings the icon
  // back.
  if (Input::current().getKeyDown(Key::enter)) UpdateChat();
}

void Chat::slideTo(float x) {
  RectTransform* area = chatBoxArea.get();
  if (area == nullptr) return;
  Ref<RectTransform> target(area);
  tweenVec2([target] { return target ? target->anchoredPosition() : Vec2{}; },
            [target](Vec2 p) {
              // The tween runs for a second, and the area may be destroyed within it, hence the
              // check on every step.
              if (target) target->setAnchoredPosition(p);
            },
            Vec2{x, area->anchoredPosition().y}, 1.0, area);
}

void Chat::OpenChat() { slideTo(0); }

void Chat::HideChat() { slideTo(kHiddenX); }

void Chat::EventIconChat() {
  if (Button* icon = btn_iconChat.get()) icon->gameObject().setActive(false);
  if (Button* send = btnSend.get()) send->gameObject().setActive(true);
  if (RectTransform* area = chatBoxArea.get()) area->gameObject().setActive(true);
  OpenChat();
}

void Chat::UpdateChat() {
  InputField* field = inputField.get();
  GameObject* line = mChatDetailPre.get();
  if (field == nullptr || line == nullptr) return;
  const std::string text = field->text();
  if (text.empty()) return;
  counter += 1;
  // The count already includes the new line: at the tenth it is 10, so the front line goes before
  // the new one is added and nine remain.
  if (counter >= kLinesKept + 1 && !messageList.empty()) {
    if (ChatDetail* oldest = messageList.front().get()) destroy(oldest->gameObject());
    messageList.erase(messageList.begin());
  }
  GameObject& copy = instantiate(*line, root.get());
  copy.setActive(true);
  ChatDetail* detail = copy.getComponent<ChatDetail>();
  if (detail == nullptr) {
    Log::warning("Chat: the line template has no ChatDetail");
    return;
  }
  detail->UpdateDetail("Vurko: ", text);
  messageList.emplace_back(detail);
  field->setText("");
}

}  // namespace tempest
