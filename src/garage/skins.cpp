/*
 * Keeps the car and model chosen in the garage, and dresses that car from a pack when one is
 * applied. The choices only set numbers; ApplyPack reads them later, so both must be set before it
 * can change a car. It then saves the pick under the keys from which LoadSkins restores the skins
 * at start-up.
 */
#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "garage/garage.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

void Garage::ChooseLeftCar() { chosenCar = 1; }
void Garage::ChooseRightCar() { chosenCar = 2; }
void Garage::ChooseModel1() { chosenModel = 1; }
void Garage::ChooseModel2() { chosenModel = 2; }
void Garage::ChooseModel3() { chosenModel = 3; }
void Garage::ChooseModel4() { chosenModel = 4; }

void Garage::BuyPack(int pack) {
  const garage::Offer* offer = garage::PackOffer(pack);
  // A pack without a catalogue offer cannot be bought, so the call ends here.
  if (!offer) return;
  // The marks begin with pack 2: pack 2 passes index 0, pack 17 index 15.
  Purchase(offer->price, keys::PackOwnedKey(pack), ownedPackMarks, pack - 2, offer->event);
}

void Garage::ApplyPack(int pack) {
  KeyValueStore& prefs = scene().prefs();
  // Ownership is tested first, whatever car and model are chosen.
  if (prefs.GetInt(keys::PackOwnedKey(pack)) != 1) {
    if (packLocked) packLocked->SetActive(true);
    return;
  }
  struct Target {
    GameObject* preview;
    GameObject* car;
    const char* packKey;
    const char* modelKey;
  };
  Target target{};
  if (chosenCar == 2)
    target = {rightPreview, rightCar, keys::kRightPack, keys::kRightModel};
  else if (chosenCar == 1)
    target = {leftPreview, leftCar, keys::kLeftPack, keys::kLeftModel};
  else
    return;
  // chosenModel is 0 until a model is picked, so applying a pack before that changes nothing.
  if (chosenModel < 1 || chosenModel > garage::kModelsPerPack) return;
  // Models are saved counting from zero, as LoadSkins reads them: chosenModel 4 becomes 3, the
  // fourth sprite of the list.
  const int model = chosenModel - 1;
  const SpriteList* list = PackSprites(pack);
  // A pack the scene gave fewer models than four cannot dress a car with the missing ones.
  if (!list || static_cast<std::size_t>(model) >= list->size()) return;
  SkinCar(target.preview, target.car, (*list)[static_cast<std::size_t>(model)]);
  // Written only after every check has passed, so the saved pair names a sprite that the pack's
  // list holds.
  prefs.SetInt(target.packKey, pack);
  prefs.SetInt(target.modelKey, model);
  // The shop closes only once a pack is applied; each earlier return leaves it as it was.
  if (skinShop) skinShop->SetActive(false);
}

void Garage::BuyPack2() { BuyPack(2); }
void Garage::BuyPack3() { BuyPack(3); }
void Garage::BuyPack4() { BuyPack(4); }
void Garage::BuyPack5() { BuyPack(5); }
void Garage::BuyPack6() { BuyPack(6); }
void Garage::BuyPack7() { BuyPack(7); }
void Garage::BuyPack8() { BuyPack(8); }
void Garage::BuyPack9() { BuyPack(9); }
void Garage::BuyPack10() { BuyPack(10); }
void Garage::BuyPack11() { BuyPack(11); }
void Garage::BuyPack12() { BuyPack(12); }
void Garage::BuyPack13() { BuyPack(13); }
void Garage::BuyPack14() { BuyPack(14); }
void Garage::BuyPack15() { BuyPack(15); }
void Garage::BuyPack16() { BuyPack(16); }
void Garage::BuyPack17() { BuyPack(17); }

void Garage::ApplyPack1() { ApplyPack(1); }
void Garage::ApplyPack2() { ApplyPack(2); }
void Garage::ApplyPack3() { ApplyPack(3); }
void Garage::ApplyPack4() { ApplyPack(4); }
void Garage::ApplyPack5() { ApplyPack(5); }
void Garage::ApplyPack6() { ApplyPack(6); }
void Garage::ApplyPack7() { ApplyPack(7); }
void Garage::ApplyPack8() { ApplyPack(8); }
void Garage::ApplyPack9() { ApplyPack(9); }
void Garage::ApplyPack10() { ApplyPack(10); }
void Garage::ApplyPack11() { ApplyPack(11); }
void Garage::ApplyPack12() { ApplyPack(12); }
void Garage::ApplyPack13() { ApplyPack(13); }
void Garage::ApplyPack14() { ApplyPack(14); }
void Garage::ApplyPack15() { ApplyPack(15); }
void Garage::ApplyPack16() { ApplyPack(16); }
void Garage::ApplyPack17() { ApplyPack(17); }

}  // namespace lw
