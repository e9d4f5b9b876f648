#include "garage/my_script.h"

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {

void MyScript::Start() {
  KeyValueStore& prefs = scene().prefs();
  if (!prefs.HasKey(keys::FirstOpen)) {
    prefs.SetInt(keys::FirstOpen, 1);
    prefs.SetInt(keys::Coins, 0);
    prefs.SetInt(keys::HighScore, 0);
    prefs.SetInt(keys::BUY(1), 1);
    prefs.SetInt(keys::Road, 1);
    prefs.SetInt(keys::Track(1), 1);
  }
  // Unlike SetMoney, the start-up leaves the statistics page alone.
  WriteWalletLabels();
  LoadSkins();
}

void MyScript::LoadSkins() {
  const KeyValueStore& prefs = scene().prefs();
  // All four are read before anything changes.
  const std::int32_t left = prefs.GetInt(keys::CARL);
  const std::int32_t right = prefs.GetInt(keys::CARR);
  const std::int32_t leftModel = prefs.GetInt(keys::CARM1);
  const std::int32_t rightModel = prefs.GetInt(keys::CARM2);

  // A stored pack or model that the scene cannot show (out of range, or a list shorter than four)
  // leaves the car as the scene dressed it.
  auto stored = [this](std::int32_t pack, std::int32_t model) -> const Sprite* {
    const SpriteList* list = PackSprites(pack);
    if (!list || model < 0 || model >= garage::kModelsPerPack || static_cast<std::size_t>(model) >= list->size())
      return nullptr;
    return (*list)[static_cast<std::size_t>(model)];
  };
  if (const Sprite* sprite = stored(left, leftModel)) SkinCar(CarA, CAR1, sprite);
  if (const Sprite* sprite = stored(right, rightModel)) SkinCar(CarB, CAR2, sprite);

  for (int pack = 2; pack <= keys::kPacks; ++pack) {
    const auto index = static_cast<std::size_t>(pack - 2);
    if (prefs.GetInt(keys::BUY(pack)) == 1 && index < OwnedTxt.size() && OwnedTxt[index])
      OwnedTxt[index]->gameObject().SetActive(true);
  }
  for (int track = 2; track <= keys::kTracks; ++track) {
    const auto index = static_cast<std::size_t>(track - 2);
    if (prefs.GetInt(keys::Track(track)) == 1 && index < OwnedTrack.size() && OwnedTrack[index])
      OwnedTrack[index]->gameObject().SetActive(true);
  }

  // A saved track that does not exist would leave the road empty for ever: the first track is
  // driven instead, and the save is put right. A "Road" never saved stays unsaved (the road
  // drives track 1 for it all the same).
  const std::int32_t road = prefs.GetInt(keys::Road);
  if (prefs.HasKey(keys::Road) && (road < 1 || road > keys::kTracks)) {
    Log::Error("Saved \"Road\" is " + std::to_string(road) + ", which is no track; track 1 is used");
    SelectTrack(1);
    return;
  }
  SelectTrack(road);
}

const MyScript::SpriteList* MyScript::PackSprites(int pack) const {
  const SpriteList* packs[] = {&Cars,   &Cars2,  &Cars3,  &Cars4,  &Cars5,  &Cars6,  &Cars7,  &Cars8, &Cars9,
                               &Cars10, &Cars11, &Cars12, &Cars13, &Cars14, &Cars15, &Cars16, &Cars17};
  if (pack < 1 || pack > keys::kPacks) return nullptr;
  return packs[pack - 1];
}

void MyScript::SkinCar(GameObject* preview, GameObject* car, const Sprite* sprite) {
  if (preview)
    if (auto* image = preview->GetComponent<Image>()) image->sprite = sprite;
  if (car)
    if (auto* renderer = car->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

}  // namespace lw
