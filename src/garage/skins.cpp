/*
 * Sells skin packs and dresses the chosen car in one. The car and model buttons only store a
 * choice in ChangeCar and ModelNumber; a later Pack press reads both, so they have to come first.
 * The Buy methods go through Purchase, which sets the owned key that ApplyPack requires to be 1.
 * When every check passes, ApplyPack hands the sprite to SkinCar, saves pack and model under that
 * car's own keys and closes the shop.
 */
#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "garage/my_script.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace lw {

void MyScript::WhichCar() { ChangeCar = 1; }
void MyScript::WhichCar2() { ChangeCar = 2; }
void MyScript::Model1() { ModelNumber = 1; }
void MyScript::Model2() { ModelNumber = 2; }
void MyScript::Model3() { ModelNumber = 3; }
void MyScript::Model4() { ModelNumber = 4; }

void MyScript::BuyPack(int pack) {
  const garage::Offer* offer = garage::PackOffer(pack);
  if (!offer) return;
  // Marks start at pack 2, so pack 5 passes index 3. Purchase checks the index and still sells
  // when the mark is missing.
  Purchase(offer->price, keys::BUY(pack), OwnedTxt, pack - 2, offer->event);
}

void MyScript::ApplyPack(int pack) {
  KeyValueStore& prefs = scene().prefs();
  // Ownership is tested first, whatever car and model are chosen.
  if (prefs.GetInt(keys::BUY(pack)) != 1) {
    if (BuyItNow) BuyItNow->SetActive(true);
    return;
  }
  struct Target {
    GameObject* preview;
    GameObject* car;
    const char* packKey;
    const char* modelKey;
  };
  Target target{};
  // With no car chosen yet the press ends here: nothing is saved and the shop stays as it is.
  if (ChangeCar == 2)
    target = {CarB, CAR2, keys::CARR, keys::CARM2};
  else if (ChangeCar == 1)
    target = {CarA, CAR1, keys::CARL, keys::CARM1};
  else
    return;
  if (ModelNumber < 1 || ModelNumber > garage::kModelsPerPack) return;
  // Zero-based from here on: ModelNumber 3 becomes 2, which both picks the third sprite and is the
  // value saved under modelKey.
  const int model = ModelNumber - 1;
  const SpriteList* list = PackSprites(pack);
  // A pack the scene gave fewer models than four cannot dress a car with the missing ones.
  if (!list || static_cast<std::size_t>(model) >= list->size()) return;
  SkinCar(target.preview, target.car, (*list)[static_cast<std::size_t>(model)]);
  // Saved only after the range checks, so a rejected press leaves the car's earlier pack and model
  // intact.
  prefs.SetInt(target.packKey, pack);
  prefs.SetInt(target.modelKey, model);
  if (shop) shop->SetActive(false);
}

void MyScript::Buy2() { BuyPack(2); }
void MyScript::Buy3() { BuyPack(3); }
void MyScript::Buy4() { BuyPack(4); }
void MyScript::Buy5() { BuyPack(5); }
void MyScript::Buy6() { BuyPack(6); }
void MyScript::Buy7() { BuyPack(7); }
void MyScript::Buy8() { BuyPack(8); }
void MyScript::Buy9() { BuyPack(9); }
void MyScript::Buy10() { BuyPack(10); }
void MyScript::Buy11() { BuyPack(11); }
void MyScript::Buy12() { BuyPack(12); }
void MyScript::Buy13() { BuyPack(13); }
void MyScript::Buy14() { BuyPack(14); }
void MyScript::Buy15() { BuyPack(15); }
void MyScript::Buy16() { BuyPack(16); }
void MyScript::Buy17() { BuyPack(17); }

void MyScript::Pack1() { ApplyPack(1); }
void MyScript::Pack2() { ApplyPack(2); }
void MyScript::Pack3() { ApplyPack(3); }
void MyScript::Pack4() { ApplyPack(4); }
void MyScript::Pack5() { ApplyPack(5); }
void MyScript::Pack6() { ApplyPack(6); }
void MyScript::Pack7() { ApplyPack(7); }
void MyScript::Pack8() { ApplyPack(8); }
void MyScript::Pack9() { ApplyPack(9); }
void MyScript::Pack10() { ApplyPack(10); }
void MyScript::Pack11() { ApplyPack(11); }
void MyScript::Pack12() { ApplyPack(12); }
void MyScript::Pack13() { ApplyPack(13); }
void MyScript::Pack14() { ApplyPack(14); }
void MyScript::Pack15() { ApplyPack(15); }
void MyScript::Pack16() { ApplyPack(16); }
void MyScript::Pack17() { ApplyPack(17); }

}  // namespace lw
