// The skin shop's page buttons and the marks that follow the garage's choices.
#include <gtest/gtest.h>

#include "garage/choice_marks.h"
#include "garage/shop_pager.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::testing {
namespace {

// The scene is constructed from the store and the asset bank, so both must stay declared above it:
// members are built in declaration order and destroyed in reverse.
class Widgets : public ::testing::Test {
 protected:
  Widgets() : scene_(store_, assets_) {}
  MemoryStore store_;
  AssetBank assets_;
  Scene scene_;
};

TEST_F(Widgets, PagesShowOneAtATimeAndWrapAround) {
  auto& pager = scene_.CreateObject("Pager").AddComponent<ShopPager>();
  pager.pageLabel = &scene_.CreateObject("Label").AddComponent<Label>();
  for (int i = 0; i < 3; ++i) pager.pages.push_back(&scene_.CreateObject("Page"));
  scene_.AwakeAll();
  auto shown = [&] {
    std::vector<bool> out;
    for (const GameObject* page : pager.pages) out.push_back(page->activeSelf());
    return out;
  };
  pager.ShowPage(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pager.pageLabel->text, "1 / 3");
  // Stepping back from index 0 wraps to index 2, shown as "3 / 3": the label counts from one,
  // ShowPage() and page() from zero.
  pager.PrevPage();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(pager.pageLabel->text, "3 / 3");
  // From index 2 the first step wraps to 0 and the second lands on 1.
  pager.NextPage();
  pager.NextPage();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(pager.page(), 1);
  pager.ShowPage(7);
  EXPECT_EQ(pager.page(), 1);
}

TEST_F(Widgets, APagerWithoutPagesDoesNothing) {
  auto& pager = scene_.CreateObject("Pager").AddComponent<ShopPager>();
  scene_.AwakeAll();
  // There is no page count to wrap by, so neither step may move the index to 1 or -1.
  pager.NextPage();
  pager.PrevPage();
  EXPECT_EQ(pager.page(), 0);
}

TEST_F(Widgets, MarksFollowTheirConditionWhileTheirPanelIsShown) {
  GameObject& panel = scene_.CreateObject("Panel");
  auto& marks = panel.AddComponent<ChoiceMarks>();
  GameObject& mark = scene_.CreateObject("Mark", &panel);
  mark.SetActive(false);
  int chosen = 0;
  // The condition captures the variable by reference, so the assignments below change its answer
  // without touching the mark.
  marks.marks.push_back({&mark, [&chosen] { return chosen == 2; }});
  panel.SetActive(false);
  scene_.AwakeAll();
  chosen = 2;
  panel.SetActive(true);  // right as the panel opens, not a frame later
  EXPECT_TRUE(mark.activeSelf());
  chosen = 1;
  // The panel is not opened again here, so the frame itself has to ask the condition anew.
  scene_.RunFrame({});
  EXPECT_FALSE(mark.activeSelf());
}

}  // namespace
}  // namespace lw::testing
