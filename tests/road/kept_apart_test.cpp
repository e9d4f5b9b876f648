// The pairs of boxes the assembled game leaves out of the contact step: for every box on and
// around the road (the cars, the end lines, the destroyer, and every object and divider mark of
// every track, made from the spawner's own templates) against every other, a pair whose layers
// are kept apart is one whose contact would change nothing at all, during a run, when the rules
// react the most. So leaving those pairs out loses no contact the game reacts to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/managers.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "road/obstacle.h"
#include "road/spawn_manager.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

class KeptApart : public ::testing::Test {
 protected:
  void SetUp() override {
    // "Road" 0 once the run has started: the spawner lays nothing of its own.
    s_.Run({"wait 0.5", "press ContinueButton.OnClickContinueButton", "press ContinueButton.playButton", "set Road 0"});
    ASSERT_EQ(s_.Dump()["state"], "GamePlayState");
  }
  Scene& scene() { return s_.session().scene(); }

  // Everything a contact could change: the dump (state, score, saved values, road, effects, and
  // the sounds and log lines since the last dump) and which objects are marked for destruction.
  std::string Fingerprint() {
    std::string out = s_.Dump().dump();
    for (const auto& o : scene().objects()) out += o->destroyed() ? '1' : '0';
    return out;
  }

  Scenario s_;
};

std::string Describe(const GameObject& o) {
  const auto* obstacle = o.GetComponent<Obstacle>();
  return o.name + (obstacle ? std::string(" (") + ObstacleTypeName(obstacle->type) + ")" : "") + " tag '" + o.tag + "'";
}

TEST_F(KeptApart, EveryPairTheGameKeepsApartWouldDoNothingIfItTouched) {
  SpawnManager* spawner = Managers::Spawner();
  GameObject* container = scene().FindAny("Obstacles");
  ASSERT_TRUE(spawner && container);
  for (const auto* row :
       {&spawner->track1Objects, &spawner->track2Objects, &spawner->track3Objects, &spawner->track4Objects})
    for (const Template& recipe : *row)
      scene().Instantiate(recipe, {1.3f, SpawnManager::kSpawnY, SpawnManager::kSpawnZ}, container);
  for (const Template* recipe :
       {&spawner->track1Divider, &spawner->track2Divider, &spawner->track3Divider, &spawner->track4Divider})
    scene().Instantiate(*recipe, {SpawnManager::kDividerX, SpawnManager::kSpawnY, SpawnManager::kSpawnZ}, container);

  std::vector<GameObject*> boxes;
  for (const auto& o : scene().objects())
    if (o->GetComponent<BoxCollider>() && o->activeInHierarchy()) boxes.push_back(o.get());
  const ContactSystem& contacts = scene().contacts();
  s_.Dump();  // takes the sounds and log lines so far
  int checked = 0;
  bool dividerAndCar = false, objectAndObject = false;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      GameObject& a = *boxes[i];
      GameObject& b = *boxes[j];
      if (contacts.Touching(a.GetComponent<BoxCollider>()->layer, b.GetComponent<BoxCollider>()->layer)) continue;
      SCOPED_TRACE(Describe(a) + " against " + Describe(b));
      const std::string before = Fingerprint();
      for (const auto& c : a.components()) c->OnContactBegin(b);
      for (const auto& c : b.components()) c->OnContactBegin(a);
      ASSERT_EQ(Fingerprint(), before);
      ++checked;
      const auto* x = a.GetComponent<Obstacle>();
      const auto* y = b.GetComponent<Obstacle>();
      dividerAndCar |= (x && x->type == ObstacleType::Divider && b.tag == tags::kLeftCar) ||
                       (y && y->type == ObstacleType::Divider && a.tag == tags::kLeftCar);
      objectAndObject |= x && y && x->type != ObstacleType::Divider && y->type != ObstacleType::Divider;
    }
  // The boxes are the ones of a real run, and the most common pairs left out are among them.
  EXPECT_GT(boxes.size(), 40u);
  EXPECT_TRUE(dividerAndCar);
  EXPECT_TRUE(objectAndObject);
  EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace lw::testing
