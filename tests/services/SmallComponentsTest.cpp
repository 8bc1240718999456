// The chat panel, the wide-screen canvas fit, the timed self-destruct, the clouds,
// the material animation and the icon attention.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiBuilder.h"
#include "services/CanvasSetter.h"
#include "services/Chat.h"
#include "services/CloudScroll.h"
#include "services/iconAnim.h"

namespace tempest {
namespace {

// Runs small scene components on an engine stepped by hand and checks the state they leave after a
// given stretch of game time. The chat and visuals fixtures install the tweens before any
// component is made; their tests then set fields, step the engine and read positions, texts or
// material values back. Chat text goes from the input field through UpdateChat into messageList,
// which shown() flattens to strings. The wide-screen rule is a plain function and is tested
// without an engine.
class ChatTest : public testing::EngineTest {
 protected:
  ChatTest() {
    installTweens(engine());
    GameObject& canvas = ui::canvas(scene(), "Canvas");
    Image& box = ui::panel(canvas, "ChatBox", ui::Place::at({0.5f, 0.5f}, {0, 0}, {500, 600}), Color::black());
    GameObject& lines = ui::widget(box.gameObject(), "Lines", ui::Place::fill(10));
    GameObject& line = ui::widget(lines, "Line", ui::Place::at({0.5f, 1}, {0, 0}, {480, 40}));
    auto& detail = line.addComponent<ChatDetail>();
    detail._IdUser = &ui::text(line, "Id", ui::Place::fill(), "");
    detail._Content = &ui::text(line, "Content", ui::Place::fill(), "");
    line.setActive(false);
    // The references are filled in after the component is added but before the first step, so what
    // Chat does at a step finds them all set.
    chat_ = &canvas.addComponent<Chat>();
    chat_->mChatDetailPre = &line;
    chat_->root = &lines;
    chat_->chatBoxArea = box.gameObject().getComponent<RectTransform>();
    chat_->inputField = &ui::inputField(box.gameObject(), "Input", ui::Place::at({0.5f, 0}, {0, 30}, {400, 50}), "");
    chat_->btnSend = &ui::button(box.gameObject(), "Send", ui::Place::at({1, 0}, {-40, 30}, {80, 50}), "Send");
    chat_->btn_iconChat = &ui::button(canvas, "ChatIcon", ui::Place::at({1, 1}, {-40, -40}, {60, 60}), "C");
    // The box is built at x 0 and the first test expects it at exactly kHiddenX, so the panel gets
    // time to arrive; a move still under way would leave it in between.
    engine().stepSeconds(1.1);
  }
  void send(const std::string& text) {
    chat_->inputField->setText(text);
    // Goes to UpdateChat directly because a click on Send also slides the panel out; this way many
    // messages can follow each other with the panel open.
    chat_->UpdateChat();
    engine().step();
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    // Joins both labels of a line, so one expected string covers the user and the content without
    // saying where the first ends.
    for (const auto& l : chat_->messageList) out.push_back(l->_IdUser->text + l->_Content->text);
    return out;
  }
  Chat* chat_ = nullptr;
};

TEST_F(ChatTest, TheTenthMessageRemovesTheFirstAndEmptyTextIsNotSent) {
  EXPECT_FLOAT_EQ(chat_->chatBoxArea->anchoredPosition().x, Chat::kHiddenX);
  EXPECT_FALSE(chat_->btnSend->gameObject().activeSelf());
  chat_->btn_iconChat->click();
  engine().stepSeconds(1.1);
  EXPECT_FLOAT_EQ(chat_->chatBoxArea->anchoredPosition().x, 0);
  EXPECT_TRUE(chat_->btnSend->gameObject().activeSelf());

  send("");
  EXPECT_TRUE(chat_->messageList.empty());
  EXPECT_EQ(chat_->counter, 0);
  for (int i = 1; i <= 10; ++i) send("m" + std::to_string(i));
  // Ten were sent and nine are kept: m1 went when m10 came, which leaves m2 to m10.
  ASSERT_EQ(chat_->messageList.size(), 9u);
  EXPECT_EQ(shown().front(), "Vurko:  is saying: m2");
  EXPECT_EQ(shown().back(), "Vurko:  is saying: m10");
  // Counting the children shows that the removed line's object has left the scene too, not just
  // the list.
  EXPECT_EQ(chat_->root->transform().children().size(), 10u);  // the template and nine lines
  EXPECT_EQ(chat_->inputField->text(), "");

  chat_->inputField->setText("bye");
  chat_->btnSend->click();  // sends, then the panel slides out
  engine().stepSeconds(1.1);
  EXPECT_EQ(shown().back(), "Vurko:  is saying: bye");
  EXPECT_EQ(chat_->messageList.size(), 9u);
  EXPECT_FLOAT_EQ(chat_->chatBoxArea->anchoredPosition().x, Chat::kHiddenX);
  EXPECT_TRUE(chat_->btn_iconChat->gameObject().activeSelf());
}

TEST(CanvasSetter, WideScreensMatchTheHeight) {
  struct Case {
    int w, h;
    bool wide;
  };
  // The limit lies at 1.90 after rounding to two decimals: 2280/1200 is exactly 1.90 and wide,
  // 1894/1000 rounds to 1.89 and is not, 1920/1080 is about 1.78. A size of 0x0 has no ratio and
  // must give false.
  for (const Case c : {Case{2160, 1080, true}, Case{1920, 1080, false}, Case{2280, 1200, true},
                       Case{1899, 1000, true} /* 1.899 rounds to 1.90 */, Case{1894, 1000, false}, Case{0, 0, false}})
    EXPECT_EQ(CanvasSetter::IsWide(c.w, c.h), c.wide) << c.w << "x" << c.h;
}

class DestroyAfterSecondsTest : public testing::EngineTest {};

TEST_F(DestroyAfterSecondsTest, TheObjectGoesAfterItsDelayOfGameTime) {
  GameObject& o = scene().createObject("Spark");
  o.addComponent<DestroyAfterSeconds>().time_delay = 0.5f;
  // The Ref turns false once the object is destroyed, so it can still be asked when `o` may no
  // longer be used.
  Ref<GameObject> ref(&o);
  engine().stepSeconds(0.4);
  EXPECT_TRUE(ref);
  engine().stepSeconds(0.2);
  EXPECT_FALSE(ref);
}

class VisualsTest : public testing::EngineTest {
 protected:
  VisualsTest() { installTweens(engine()); }
  GameObject& widget(const std::string& name) {
    return ui::widget(ui::canvas(scene(), name + "Canvas"), name, ui::Place::fill());
  }
};

TEST_F(VisualsTest, CloudsScrollByGameTimeAndACloudWithoutARendererDoesNothing) {
  GameObject& o = widget("Clouds");
  Image& image = o.addComponent<Image>();
  o.addComponent<CloudScroll>().scrollSpeed = 0.1f;
  // Capturing starts before the bare object exists, so its message is caught whether it is logged
  // on adding or at the first step.
  testing::LogCapture log;
  scene().createObject("Bare").addComponent<CloudScroll>();
  engine().step();
  engine().stepSeconds(2.0);
  // 0.1 a second over 2 seconds gives 0.2; the tolerance takes up the single step made before.
  EXPECT_NEAR(image.material.textureOffset().x, 0.2f, 0.02f);
  EXPECT_EQ(image.material.textureOffset().y, 0.0f);
  EXPECT_TRUE(log.contains("no image or renderer to scroll"));
}

TEST_F(VisualsTest, TheMaterialValueGrowsToItsMaximumAndFallsBackWhenTheEffectLoopsOrStops) {
  GameObject& o = widget("Burst");
  Image& image = o.addComponent<Image>();
  image.material.setFloat("_Glow", 0.2f);
  ParticleSystem& effect = o.addComponent<ParticleSystem>();
  effect.duration = 2;
  C_ky_matControl& control = o.addComponent<C_ky_matControl>();
  control.prpName = "_Glow";
  control.Awake();  // reads the property named above (scene data is set before it is made)
  control.prpValueDynSpd = 0.5f;
  engine().stepSeconds(1.0);
  // From the start value 0.2, one second at 0.5 a second gives 0.7.
  EXPECT_NEAR(image.material.getFloat("_Glow"), 0.7f, 0.03f);
  // After 1.8 seconds unlimited growth would have reached 0.2 + 0.9 = 1.1. A value just above 1
  // shows that growth stopped, with the step that crossed 1 kept.
  engine().stepSeconds(0.8);
  EXPECT_GT(image.material.getFloat("_Glow"), 1.0f) << "grows while at most the maximum, then holds";
  EXPECT_LT(image.material.getFloat("_Glow"), 1.02f);
  // At 2.1 seconds the 2-second effect is 0.1 into its second round, so the value is near 0.25
  // again.
  engine().stepSeconds(0.3);  // the effect started over
  EXPECT_LT(image.material.getFloat("_Glow"), 0.4f);
  effect.Stop();
  engine().stepSeconds(0.5);
  EXPECT_FLOAT_EQ(image.material.getFloat("_Glow"), 0.2f) << "held at the start value while stopped";
}

TEST_F(VisualsTest, IconAttentionPlaysWhileEnabledAndRestsWhenDisabled) {
  GameObject& icon = widget("Icon");
  iconAnim& attention = icon.addComponent<iconAnim>();
  attention.anim._Type = AnimType::scale;
  attention.anim.images.emplace_back(&icon);
  // Switching the object off and on runs the enabling again, now with the type and the image list
  // in place; both were set after the component was added.
  icon.setActive(false);
  icon.setActive(true);
  engine().stepSeconds(0.1);
  EXPECT_NEAR(icon.transform().localScale().x, 1.2f, 0.02f);
  icon.setActive(false);
  // Read without a step in between: disabling itself puts the scale back. The check half a second
  // later shows that no tween goes on writing to it.
  EXPECT_EQ(icon.transform().localScale().x, 1.0f);
  engine().stepSeconds(0.5);
  EXPECT_EQ(icon.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace tempest
