// The sprites a window paints while it opens are those its first seconds show, whatever the save
// chose: a wrong guess would paint the wrong track while the right one waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "scene/first_screen.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

std::set<std::string> Names(const std::vector<const Sprite*>& sprites) {
  std::set<std::string> names;
  for (const Sprite* sprite : sprites) names.insert(sprite->name);
  return names;
}

// Every sprite that something shown draws now (an effect only while it has particles).
std::set<std::string> Shown(const Scene& scene) {
  std::set<std::string> names;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    if (const auto* r = object->GetComponent<SpriteRenderer>(); r && r->enabled && r->sprite)
      names.insert(r->sprite->name);
    if (const auto* image = object->GetComponent<Image>(); image && image->sprite) names.insert(image->sprite->name);
    if (const auto* particles = object->GetComponent<ParticleSystem>();
        particles && particles->sprite && !particles->particles().empty())
      names.insert(particles->sprite->name);
  }
  return names;
}

bool IsLandBeyond(const std::string& name) {
  return name.size() > 7 && name.compare(name.size() - 7, 7, "/beyond") == 0;
}

// The sizes of the texts shown now.
std::set<float> ShownFontSizes(const Scene& scene) {
  std::set<float> sizes;
  for (const auto& object : scene.objects())
    if (const auto* label = object->GetComponent<Label>();
        label && object->activeInHierarchy() && label->enabled && !label->text.empty())
      sizes.insert(label->fontSize);
  return sizes;
}

TEST(FirstScreen, NamesWhatTheFirstSecondsShowForEachSave) {
  struct Case {
    const char* what;
    std::vector<std::string> set;  // console `set` lines before the first frame
  };
  const Case cases[] = {
      {"a first launch", {}},
      {"a first launch over a saved track 3", {"Road 3", "CARL 2", "CARM1 1"}},
      {"track 3 and two bought skins",
       {"FirstOpen 1", "Road 3", "Track3 1", "CARL 5", "CARM1 2", "CARR 17", "CARM2 3"}},
      {"track 4, the left car on the last model of pack 1", {"FirstOpen 1", "Road 4", "CARL 1", "CARM1 3"}},
      {"a road that is no track, skins that do not exist",
       {"FirstOpen 1", "Road 9", "CARL 18", "CARM1 0", "CARR 2", "CARM2 4"}},
      {"negative values", {"FirstOpen 1", "Road -1", "CARL -3", "CARM1 -1"}},
  };
  for (const Case& c : cases) {
    for (const bool wide : {false, true}) {
      AppOptions options;
      options.screenWidth = wide ? 1600 : 1080;
      options.screenHeight = 1920;
      options.screenGiven = true;
      Scenario game(options);
      for (const std::string& line : c.set) game.Run("set " + line);
      const FirstScreenSprites first = FirstScreens(game.session().scene(), wide);
      const std::string what = std::string(c.what) + (wide ? ", wide screen" : ", screen as wide as the road");
      const std::set<std::string> wanted = Names(first.firstPicture);
      std::set<std::string> ahead = Names(first.menu);
      for (const std::string& name : wanted)
        EXPECT_FALSE(ahead.count(name)) << what << ": " << name << " is listed twice";
      ahead.insert(wanted.begin(), wanted.end());
      const std::set<float> fontsAhead(first.menuFontSizes.begin(), first.menuFontSizes.end());
      EXPECT_EQ(fontsAhead.size(), first.menuFontSizes.size()) << what << ": a font size listed twice";
      std::set<std::string> seen;
      std::set<float> fontSizesSeen;
      // Through the menu's arrival 0.3 s in and its transition, a frame at a time.
      for (int frame = 0; frame < 120; ++frame) {
        game.Run("frames 1");
        const std::set<std::string> now = Shown(game.session().scene());
        seen.insert(now.begin(), now.end());
        const std::set<float> sizes = ShownFontSizes(game.session().scene());
        fontSizesSeen.insert(sizes.begin(), sizes.end());
        if (frame > 0) continue;
        // The first picture, drawn after the first frame (the save's road and cars are restored
        // in it), waits only for its own list; the land beyond the road shows on a wide screen
        // only.
        std::vector<std::string> notWaitedFor;
        std::set_difference(now.begin(), now.end(), wanted.begin(), wanted.end(), std::back_inserter(notWaitedFor));
        EXPECT_EQ(notWaitedFor, std::vector<std::string>{}) << what << ": in the first picture, but painted later";
        EXPECT_EQ(std::count_if(now.begin(), now.end(), IsLandBeyond), wide ? 1 : 0) << what;
      }
      std::vector<std::string> missed;
      std::set_difference(seen.begin(), seen.end(), ahead.begin(), ahead.end(), std::back_inserter(missed));
      EXPECT_TRUE(missed.empty()) << what << ": not painted ahead: " << ::testing::PrintToString(missed);
      std::vector<float> fontsMissed;
      std::set_difference(fontSizesSeen.begin(), fontSizesSeen.end(), fontsAhead.begin(), fontsAhead.end(),
                          std::back_inserter(fontsMissed));
      EXPECT_TRUE(fontsMissed.empty()) << what << ": fonts not opened ahead: " << ::testing::PrintToString(fontsMissed);
      EXPECT_FALSE(fontSizesSeen.empty()) << what << ": no text shown";
      // The road and the cars of other saves are no part of this one's first screens.
      for (const std::string& name : ahead) {
        const bool chosenBySave = name.rfind("track/", 0) == 0 || name.rfind("scenery/", 0) == 0 ||
                                  name.rfind("car/", 0) == 0;
        // Painted ahead of a shake that would show it on the narrow screen too.
        const bool forAShake = !wide && IsLandBeyond(name);
        if (chosenBySave && !forAShake) {
          EXPECT_TRUE(seen.count(name)) << what << ": painted ahead but never shown: " << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lw::testing
