// The garage: the coin wallet and its labels, the skin packs of the two cars, the road tracks,
// the crash and miss effects of a run, the triple-coin offer and the links to the maker's pages.
// The scene holds exactly one; other components find it as the single MyScript in the scene and
// call its operations by name, the scene's buttons call the rest.
//
// Every pointer below is non-owning (the scene owns what it points to) and may be null: a missing
// scene reference skips only the step that needed it. Lists may be shorter than the game expects;
// what is not there is never read.
//
// The operations are split by aspect: my_script.cpp (start-up), wallet.cpp, skins.cpp,
// tracks.cpp, effects.cpp, links.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"

namespace lw {

struct AudioClip;
struct Sprite;
class AudioSource;
class Button;
class Camera;
class GameObject;
class Label;
class ParticleSystem;

class MyScript : public Component {
 public:
  using SpriteList = std::vector<const Sprite*>;

  // Model chosen in the garage, 1 to 4; 0 until one is chosen.
  std::int32_t ModelNumber = 0;
  Label* Money = nullptr;
  Label* MoneyMain = nullptr;
  Label* MoneyMainest = nullptr;
  Label* TrackMoney = nullptr;
  GameObject* shop = nullptr;
  GameObject* ParentShop = nullptr;
  // The four track pictures: element n - 1 is track n.
  SpriteList Tracks;
  // The road picture of the play field (a SpriteRenderer).
  GameObject* TheTrack = nullptr;
  // The seventeen skin packs, four models each: element m - 1 is model m.
  SpriteList Cars, Cars2, Cars3, Cars4, Cars5, Cars6, Cars7, Cars8, Cars9, Cars10, Cars11, Cars12, Cars13, Cars14,
      Cars15, Cars16, Cars17;
  ParticleSystem* blast1 = nullptr;
  ParticleSystem* blast2 = nullptr;
  ParticleSystem* Exhaust1 = nullptr;
  ParticleSystem* Exhaust2 = nullptr;
  ParticleSystem* FuelBlast = nullptr;
  ParticleSystem* CoinBlast = nullptr;
  Label* ResetCoin = nullptr;
  // Owned marks of packs 2 to 17: element n - 2 belongs to pack n.
  std::vector<Button*> OwnedTxt;
  // Owned marks of tracks 2 to 4: element n - 2 belongs to track n.
  std::vector<Button*> OwnedTrack;
  const AudioClip* BuySound = nullptr;
  AudioSource* Audio = nullptr;
  GameObject* NoMoney = nullptr;
  GameObject* BuyItNow = nullptr;
  // The cars of the play field (SpriteRenderers) and their garage previews (UI Images).
  GameObject* CAR1 = nullptr;
  GameObject* CAR2 = nullptr;
  GameObject* CarA = nullptr;
  GameObject* CarB = nullptr;
  // UI images that show the selected track.
  std::vector<GameObject*> DemoTrack;
  // Car chosen in the garage: 1 the left car, 2 the right car; 0 until one is chosen.
  std::int32_t ChangeCar = 0;
  GameObject* TrackPanel = nullptr;
  Camera* DizozeCameraAdjust = nullptr;
  Label* triplecoins = nullptr;
  Label* tripleamount = nullptr;
  GameObject* TriplePopUp = nullptr;
  Button* TripleH = nullptr;
  GameObject* MoonvalePanel = nullptr;
  GameObject* MoreOptions = nullptr;

  // Start-up on the first frame: first-launch seeding, wallet labels, LoadSkins.
  void Start() override;
  // Restores both cars' skins, the owned marks and the selected track.
  void LoadSkins();

  // Wallet and panels (wallet.cpp).
  void SetMoney();
  void OpenShop();
  void OpenPShop();
  void OpenTracks();
  void OpenOptions();
  void CloseNoMoney();
  void ClosepBUYITNOW();

  // Skins (skins.cpp).
  void WhichCar();
  void WhichCar2();
  void Model1();
  void Model2();
  void Model3();
  void Model4();
  void Buy2();
  void Buy3();
  void Buy4();
  void Buy5();
  void Buy6();
  void Buy7();
  void Buy8();
  void Buy9();
  void Buy10();
  void Buy11();
  void Buy12();
  void Buy13();
  void Buy14();
  void Buy15();
  void Buy16();
  void Buy17();
  void Pack1();
  void Pack2();
  void Pack3();
  void Pack4();
  void Pack5();
  void Pack6();
  void Pack7();
  void Pack8();
  void Pack9();
  void Pack10();
  void Pack11();
  void Pack12();
  void Pack13();
  void Pack14();
  void Pack15();
  void Pack16();
  void Pack17();

  // Tracks (tracks.cpp).
  void Track2();
  void Track3();
  void Track4();
  void SelectTrack1();
  void SelectTrack2();
  void SelectTrack3();
  void SelectTrack4();

  // Crash and miss effects, the per-run reset and the triple-coin offer (effects.cpp).
  void Blast();
  void BlastB();
  void Missed(float A, float B);
  void MissedF(float A, float B);
  void ResetShit();
  void OpenTriple();
  void ChupHojaTripleH();

  // Links to the maker's pages (links.cpp).
  void Instagram();
  void Moonvale();
  void Farrowgate();
  void Pebblewit();
  void GooglePlayPage();
  void OpenMoonvale();

  // The sprite list of pack 1..17 (`Cars` .. `Cars17`); null for any other number.
  const SpriteList* PackSprites(int pack) const;
  SpriteList* PackSprites(int pack) {
    return const_cast<SpriteList*>(static_cast<const MyScript&>(*this).PackSprites(pack));
  }

 private:
  // The purchase routine shared by packs and tracks.
  void Purchase(std::int32_t price, const std::string& key, const std::vector<Button*>& marks, int markIndex,
                const char* event);
  void BuyPack(int pack);
  void ApplyPack(int pack);
  void BuyTrack(int track);
  void SelectTrack(int track);
  void WriteWalletLabels();
  void SkinCar(GameObject* preview, GameObject* car, const Sprite* sprite);
  void PlayEffectAt(ParticleSystem* effect, float x, float y);
  void StopExhausts();
};

}  // namespace lw
