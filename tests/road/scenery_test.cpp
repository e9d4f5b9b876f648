// The roadside: the wrap of a scenery tile, the slide of the two tiles, and the start line held
// at the top of the road while a run is on.
#include <gtest/gtest.h>

#include "road/reset_position.h"
#include "road/road_world.h"
#include "road/scroll_script.h"
#include "road/start_line.h"

namespace lw::testing {
namespace {

// Runs the roadside scripts in a RoadWorld on bare objects that stand in for the scenery, and
// compares positions. Objects and bindings are set up before Wake; the wrap and the start line are
// then checked by running frames, the slide by calling ScrollBackground directly.
struct WrapCase {
  Vec3 before;
  Vec3 after;
};

class SceneryWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(SceneryWrap, AtOrBelowTheLineTheTileGoesToTheTop) {
  RoadWorld w;
  GameObject& tile = w.scene.CreateObject("tile");
  tile.SetPosition(GetParam().before);
  tile.AddComponent<ResetPosition>();
  w.Wake();
  w.Frames(1);
  EXPECT_EQ(tile.position(), GetParam().after);
}

// A tile at exactly -18.5 wraps and one at -18.49 does not. The wrap sets the whole position: x
// and z become 0 and any overshoot is dropped, so -30 also lands on 18.5.
INSTANTIATE_TEST_SUITE_P(Edges, SceneryWrap,
                         ::testing::Values(WrapCase{{0.f, -18.5f, 0.f}, {0.f, 18.5f, 0.f}},
                                           WrapCase{{3.f, -18.5f, -0.5f}, {0.f, 18.5f, 0.f}},
                                           WrapCase{{-1.f, -30.f, 2.f}, {0.f, 18.5f, 0.f}},
                                           WrapCase{{0.f, -18.49f, -0.5f}, {0.f, -18.49f, -0.5f}},
                                           WrapCase{{2.f, 5.f, 0.f}, {2.f, 5.f, 0.f}}));

TEST(Scroll, BothTilesSlideDownByOneFramesTravel) {
  RoadWorld w;
  GameObject& a = w.scene.CreateObject("a");
  GameObject& b = w.scene.CreateObject("b");
  a.SetPosition({0.f, 0.f, -0.5f});
  b.SetPosition({1.f, 18.5f, -0.5f});
  auto& scroll = w.scene.CreateObject("scroll").AddComponent<ScrollScript>();
  scroll.background1 = &a;
  scroll.background2 = &b;
  scroll.speed = 12.f;
  w.Wake();
  EXPECT_EQ(scroll.heading(), (Vec2{0.f, -1.f}));
  // One call moves one frame's worth without running a frame: 12 units a second at 120 frames a
  // second is 0.1, so 18.5 becomes 18.4.
  scroll.ScrollBackground();
  EXPECT_FLOAT_EQ(a.position().y, -0.1f);
  EXPECT_FLOAT_EQ(b.position().y, 18.4f);
  EXPECT_EQ(a.position().x, 0.f);
  EXPECT_EQ(b.position().x, 1.f);
  EXPECT_EQ(b.position().z, -0.5f);
}

TEST(Scroll, WithoutABindingNothingSlides) {
  RoadWorld w;
  GameObject& a = w.scene.CreateObject("a");
  auto& scroll = w.scene.CreateObject("scroll").AddComponent<ScrollScript>();
  // Only background2 is left unset, and that is enough to hold the bound tile still; sliding for
  // 30 frames would take it down 3 units.
  scroll.background1 = &a;
  scroll.speed = 12.f;
  w.Wake();
  w.Frames(30);
  EXPECT_EQ(a.position().y, 0.f);
}

TEST(StartLineParking, HeldAtTheTopWhileARunIsOnAndLeftAloneAfterwards) {
  RoadWorld w;
  GameObject& marking = w.scene.CreateObject("StartLine.startL");
  marking.SetPosition({0.f, -3.f, -0.5f});
  w.scene.CreateObject("StartLine").AddComponent<StartLine>().startL = &marking;
  w.Wake();
  w.Frames(5);
  EXPECT_EQ(marking.position(), (Vec3{0.f, -3.f, -0.5f}));  // before the first run

  w.game->SetState<GamePlayState>();
  w.Frames(1);
  EXPECT_EQ(marking.position(), (Vec3{0.f, 12.f, 0.f}));
  marking.SetPosition({4.f, -2.f, 1.f});  // something moves it during the run
  w.Frames(1);
  EXPECT_EQ(marking.position(), (Vec3{0.f, 12.f, 0.f}));

  w.game->SetState<GameOverState>();
  // The marking is still at the top from the run, so this frame alone can't show that it was let
  // go; the move to (1, 2, 3) and the ten frames after it do.
  w.Frames(1);
  EXPECT_EQ(marking.position(), (Vec3{0.f, 12.f, 0.f}));
  marking.SetPosition({1.f, 2.f, 3.f});
  w.Frames(10);
  EXPECT_EQ(marking.position(), (Vec3{1.f, 2.f, 3.f}));
}

}  // namespace
}  // namespace lw::testing
