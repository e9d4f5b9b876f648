#include "garage/garage.h"

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace lw {

void Garage::Start() {
  KeyValueStore& prefs = scene().prefs();
  if (!prefs.HasKey(keys::kFirstOpen)) {
    prefs.SetInt(keys::kFirstOpen, 1);
    prefs.SetInt(keys::kCoins, 0);
    prefs.SetInt(keys::kHighScore, 0);
    prefs.SetInt(keys::PackOwnedKey(1), 1);
    prefs.SetInt(keys::kRoad, 1);
    prefs.SetInt(keys::TrackOwnedKey(1), 1);
  }
  // Unlike SetMoney, the start-up leaves the statistics page alone.
  WriteCoinLabels();
  LoadSkins();
}

void Garage::LoadSkins() {
  const KeyValueStore& prefs = scene().prefs();
  // All four are read before anything changes.
  const std::int32_t left = prefs.GetInt(keys::kLeftPack);
  const std::int32_t right = prefs.GetInt(keys::kRightPack);
  const std::int32_t leftModel = prefs.GetInt(keys::kLeftModel);
  const std::int32_t rightModel = prefs.GetInt(keys::kRightModel);

  // A stored pack or model that the scene cannot show (out of range, or a list shorter than four)
  // leaves the car as the scene dressed it.
  auto stored = [this](std::int32_t pack, std::int32_t model) -> const Sprite* {
    const SpriteList* list = PackSprites(pack);
    if (!list || model < 0 || model >= garage::kModelsPerPack || static_cast<std::size_t>(model) >= list->size())
      return nullptr;
    return (*list)[static_cast<std::size_t>(model)];
  };
  if (const Sprite* sprite = stored(left, leftModel)) SkinCar(leftPreview, leftCar, sprite);
  if (const Sprite* sprite = stored(right, rightModel)) SkinCar(rightPreview, rightCar, sprite);

  for (int pack = 2; pack <= keys::kPacks; ++pack) {
    const auto index = static_cast<std::size_t>(pack - 2);
    if (prefs.GetInt(keys::PackOwnedKey(pack)) == 1 && index < ownedPackMarks.size() && ownedPackMarks[index])
      ownedPackMarks[index]->gameObject().SetActive(true);
  }
  for (int track = 2; track <= keys::kTracks; ++track) {
    const auto index = static_cast<std::size_t>(track - 2);
    if (prefs.GetInt(keys::TrackOwnedKey(track)) == 1 && index < ownedTrackMarks.size() && ownedTrackMarks[index])
      ownedTrackMarks[index]->gameObject().SetActive(true);
  }

  // A saved track that does not exist would leave the road empty for ever: the first track is
  // driven instead, and the save is put right. A "Road" never saved stays unsaved (the road
  // drives track 1 for it all the same).
  const std::int32_t road = prefs.GetInt(keys::kRoad);
  if (prefs.HasKey(keys::kRoad) && (road < 1 || road > keys::kTracks)) {
    log::Error("Saved \"Road\" is " + std::to_string(road) + ", which is no track; track 1 is used");
    SelectTrack(1);
    return;
  }
  SelectTrack(road);
}

const Garage::SpriteList* Garage::PackSprites(int pack) const {
  const SpriteList* packs[] = {&pack1,  &pack2,  &pack3,  &pack4,  &pack5,  &pack6,  &pack7,  &pack8, &pack9,
                               &pack10, &pack11, &pack12, &pack13, &pack14, &pack15, &pack16, &pack17};
  if (pack < 1 || pack > keys::kPacks) return nullptr;
  return packs[pack - 1];
}

void Garage::SkinCar(GameObject* preview, GameObject* car, const Sprite* sprite) {
  if (preview)
    if (auto* image = preview->GetComponent<Image>()) image->sprite = sprite;
  if (car)
    if (auto* renderer = car->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

}  // namespace lw
