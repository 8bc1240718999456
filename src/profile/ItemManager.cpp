/*
 * Supplies the title and description of each listed item in English and Vietnamese. The texts sit
 * in a constant table inside Catalogue, which turns them into a Description; Start stores that in
 * the manager and then reports to the startup code that this object is ready. Nothing is read from
 * disk or settings, so changing a text means changing the table.
 */
#include "profile/ItemManager.h"

#include "foundation/StartupRoot.h"

namespace tempest {

ItemManager* CSingleTons::sItemManager() { return ItemManager::Instance(); }

Description ItemManager::Catalogue() {
  // The four texts share one type, so the compiler does not notice two of them swapped; a new row
  // has to keep this order of English title and content, then Vietnamese title and content.
  struct Row {
    ItemIDs id;
    const char* title;
    const char* content;
    const char* titleVi;
    const char* contentVi;
  };
  // Numbers inside the texts, such as the 3 seconds of the nitro bottle, are plain wording:
  // nothing in this function ties them to how an item behaves.
  static constexpr Row kRows[] = {
      {ItemIDs::x2exp, "DOUBLE EXP", "Use this item to double the experience gained during that game.",
       "NHÂN ĐÔI KINH NGHIỆM", "Dùng vật phẩm này để nhân đôi kinh nghiệm nhận được trong ván đấu đó."},
      {ItemIDs::x2money, "DOUBLE MONEY", "Use this item to double the money earned during that game.",
       "NHÂN ĐÔI TIỀN", "Dùng vật phẩm này để nhân đôi số tiền kiếm được trong ván đấu đó."},
      {ItemIDs::nitro, "NITRO BOTTLE", "Use a nitro bottle to help accelerate for 3 seconds.", "BÌNH NITRO",
       "Dùng bình nitro để tăng tốc trong 3 giây."},
      {ItemIDs::nuclear_boom, "NUCLEAR BOMB", "Nuclear bombs after activation destroy all enemies around you.",
       "BOM HẠT NHÂN", "Bom hạt nhân sau khi kích hoạt phá hủy mọi kẻ thù quanh bạn."},
      {ItemIDs::shield, "SHIELD",
       "The protective shield that creates a shield of 20000 armor will disappear after 7 seconds.", "KHIÊN",
       "Lá chắn bảo vệ 20000 giáp sẽ biến mất sau 7 giây."},
      {ItemIDs::mapDunmere, "MAP TOLVANE",
       "The old harbour of Tolvane: broken piers over still water, gulls on the masts and a long wooden deck to "
       "fight on.",
       "BẢN ĐỒ TOLVANE", "Bến cảng cũ Tolvane: cầu tàu gãy trên mặt nước lặng và một sàn gỗ dài để giao đấu."},
      {ItemIDs::mapVellis, "MAP VELLIS",
       "The forest of Vellis: tall pines, moss on the stones and a clearing where the wind never stops.",
       "BẢN ĐỒ VELLIS", "Khu rừng Vellis: thông cao, rêu trên đá và một bãi trống lộng gió."},
      {ItemIDs::mapKorvath, "MAP KORVATH",
       "The waiting room of Korvath: a quiet hall of pillars where fighters warm up before the great bouts.",
       "BẢN ĐỒ KORVATH", "Phòng chờ Korvath: sảnh cột yên tĩnh nơi các đấu sĩ khởi động."},
      {ItemIDs::mapSahara, "MAP SAHARA",
       "The desert of Sahara: red dunes under a white sun, ruins half buried in sand and heat over the ground.",
       "BẢN ĐỒ SAHARA", "Sa mạc Sahara: đồi cát đỏ dưới mặt trời trắng và tàn tích vùi nửa trong cát."},
      {ItemIDs::singleplay, "SINGLE PLAY",
       "In this mode, you will complete the missions to receive the most valuable rewards and survival challenges "
       "to set a record on the leaderboard.",
       "CHƠI ĐƠN", "Hoàn thành nhiệm vụ để nhận phần thưởng giá trị nhất và lập kỷ lục sinh tồn trên bảng xếp hạng."},
      {ItemIDs::challenge, "CHALLENGE", "Challenge another player to win the prize.", "THÁCH ĐẤU",
       "Thách đấu người chơi khác để giành phần thưởng."},
      {ItemIDs::multiplayer, "MULTIPLAYER",
       "You will be paired with three other players. Become the last survivor to receive the prize.",
       "NHIỀU NGƯỜI CHƠI", "Bạn sẽ đấu với ba người chơi khác. Người trụ lại cuối cùng nhận phần thưởng."},
  };
  Description d;
  // Each row becomes one entry: the id, the English pair, then the Vietnamese pair. Rows are added
  // in table order.
  for (const Row& r : kRows) d.Add({r.id, {r.title, r.content}, {r.titleVi, r.contentVi}});
  return d;
}

void ItemManager::Start() {
  // Filled before the report below, so that code acting on the report finds the texts in place.
  // Assignment replaces the earlier contents, so a repeated Start would not double the entries.
  descriptions = Catalogue();
  reportStartupComplete(gameObject());
}

}  // namespace tempest
