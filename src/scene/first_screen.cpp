#include "scene/first_screen.h"

#include <algorithm>
#include <string>

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace lw {

namespace {

// As the garage restores it on its first frame: a saved pack and model that exist, else the
// skin the scene dressed the car in.
std::string CarSprite(const KeyValueStore& prefs, const char* packKey, const char* modelKey, const char* dressed) {
  const std::int32_t pack = prefs.GetInt(packKey);
  const std::int32_t model = prefs.GetInt(modelKey);
  if (pack < 1 || pack > keys::kPacks || model < 0 || model >= garage::kModelsPerPack) return dressed;
  return "car/" + std::to_string(pack) + "/" + std::to_string(model + 1);
}

// A first launch (the garage seeds track 1 over whatever is saved), a save that never chose, or
// one that chose no track drives track 1.
int Track(const KeyValueStore& prefs) {
  if (!prefs.HasKey(keys::kFirstOpen)) return 1;
  const std::int32_t road = prefs.GetInt(keys::kRoad);
  return road >= 1 && road <= keys::kTracks ? road : 1;
}

// Roads and cars in the menu (its previews) show what the save chose, named above; as assembled
// they still show the scene's defaults.
bool ChosenBySave(const std::string& name) {
  return name.rfind("track/", 0) == 0 || name.rfind("scenery/", 0) == 0 || name.rfind("car/", 0) == 0;
}

void AddPictures(const GameObject& object, std::vector<const Sprite*>& out) {
  if (const auto* image = object.GetComponent<Image>(); image && image->sprite && !ChosenBySave(image->sprite->name))
    out.push_back(image->sprite);
  for (const GameObject* child : object.children()) AddPictures(*child, out);
}

void AddFontSizes(const GameObject& object, std::vector<float>& out) {
  if (const auto* label = object.GetComponent<Label>();
      label && std::find(out.begin(), out.end(), label->fontSize) == out.end())
    out.push_back(label->fontSize);
  for (const GameObject* child : object.children()) AddFontSizes(*child, out);
}

// Largest first, and none already in `taken`.
std::vector<const Sprite*> Once(std::vector<const Sprite*> sprites, const std::vector<const Sprite*>& taken) {
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
    return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
  });
  std::vector<const Sprite*> once;
  for (const Sprite* sprite : sprites)
    if (std::find(once.begin(), once.end(), sprite) == once.end() &&
        std::find(taken.begin(), taken.end(), sprite) == taken.end())
      once.push_back(sprite);
  return once;
}

}  // namespace

FirstScreenSprites FirstScreens(const Scene& scene, bool wideScreen) {
  const KeyValueStore& prefs = scene.prefs();
  const std::string track = std::to_string(Track(prefs));
  const std::string names[] = {
      "track/" + track,
      "scenery/" + track,
      "startline",
      CarSprite(prefs, keys::kLeftPack, keys::kLeftModel, "car/1/1"),
      CarSprite(prefs, keys::kRightPack, keys::kRightModel, "car/1/2"),
  };
  std::vector<const Sprite*> shown;
  for (const std::string& name : names)
    if (const Sprite* sprite = scene.assets().FindSprite(name)) shown.push_back(sprite);
  const Sprite* beyond = scene.assets().FindSprite("scenery/" + track + "/beyond");
  if (beyond && wideScreen) shown.push_back(beyond);
  std::vector<const Sprite*> menu;
  FirstScreenSprites out;
  if (const GameObject* mainMenu = scene.FindAny("UIManager.mainMenu")) {
    AddPictures(*mainMenu, menu);
    AddFontSizes(*mainMenu, out.menuFontSizes);
  }
  out.firstPicture = Once(std::move(shown), {});
  out.menu = Once(std::move(menu), out.firstPicture);
  // The largest of all, and not wanted by the menu: after the menu's own pictures.
  if (beyond && !wideScreen && std::find(out.menu.begin(), out.menu.end(), beyond) == out.menu.end())
    out.menu.push_back(beyond);
  return out;
}

}  // namespace lw
