// A popup's optional buttons close up, two a row, when one of them is hidden.
#include "screens/button_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::testing {
namespace {

// Lays out four buttons for several patterns of shown and hidden ones, in a fresh scene each time,
// and checks their positions after one frame. Shown buttons fill the slots in list order, left
// then right.
TEST(ButtonRows, TheShownButtonsCloseUpAndALastOneAloneSitsInTheMiddle) {
  struct Case {
    const char* shown;     // which of the four are shown, as '1' and '0'
    std::vector<Vec2> at;  // where the shown ones go, in order
  };
  const Case cases[] = {
      {"1111", {{-200, -245}, {200, -245}, {-200, -390}, {200, -390}}},
      {"0111", {{-200, -245}, {200, -245}, {0, -390}}},
      {"1011", {{-200, -245}, {200, -245}, {0, -390}}},
      {"0011", {{-200, -245}, {200, -245}}},
      {"0001", {{0, -245}}},
      {"0000", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    MemoryStore store;
    AssetBank assets;
    Scene scene(store, assets);
    GameObject& card = scene.CreateObject("card");
    auto& rows = card.AddComponent<ButtonRows>();
    // The second row lies one step lower: -245 - 145 = -390.
    rows.firstRowY = -245.f;
    rows.rowStep = 145.f;
    rows.columnX = 200.f;
    std::array<RectTransform*, 4> rects{};
    for (std::size_t i = 0; i < 4; ++i) {
      GameObject& button = scene.CreateObject("b" + std::to_string(i), &card);
      rects[i] = &button.AddComponent<RectTransform>();
      // No slot lies at 999, so a button that was never placed can be told from a placed one.
      rects[i]->anchoredPosition = {999.f, 999.f};
      rows.buttons.push_back(&button);
      button.SetActive(c.shown[i] == '1');
    }
    scene.AwakeAll();
    scene.RunFrame({});
    // Counts shown buttons only: in "1011" the third button is checked against the second slot,
    // (200, -245).
    std::size_t next = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      if (c.shown[i] != '1') {
        EXPECT_EQ(rects[i]->anchoredPosition.x, 999.f) << "a hidden one is left alone";
        continue;
      }
      ASSERT_LT(next, c.at.size());
      EXPECT_EQ(rects[i]->anchoredPosition.x, c.at[next].x) << i;
      EXPECT_EQ(rects[i]->anchoredPosition.y, c.at[next].y) << i;
      ++next;
    }
    // Catches a case that lists more positions than it shows buttons.
    EXPECT_EQ(next, c.at.size());
  }
}

}  // namespace
}  // namespace lw::testing
