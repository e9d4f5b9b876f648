// The garage: the coin wallet and its labels, the skin packs of the two cars, the road tracks,
// the crash and miss effects of a run, the triple-coin offer and the links to the maker's pages.
// The scene holds exactly one; other components find it as the single Garage in the scene and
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

class Garage : public Component {
 public:
  using SpriteList = std::vector<const Sprite*>;

  // Model chosen in the garage, 1 to 4; 0 until one is chosen.
  std::int32_t chosenModel = 0;
  Label* skinShopCoins = nullptr;
  Label* menuCoins = nullptr;
  Label* garageCoins = nullptr;
  Label* trackShopCoins = nullptr;
  GameObject* skinShop = nullptr;
  GameObject* garagePanel = nullptr;
  // The four track pictures: element n - 1 is track n.
  SpriteList trackPictures;
  // The road picture of the play field (a SpriteRenderer).
  GameObject* roadPicture = nullptr;
  // The seventeen skin packs, four models each: element m - 1 is model m.
  SpriteList pack1, pack2, pack3, pack4, pack5, pack6, pack7, pack8, pack9, pack10, pack11, pack12, pack13, pack14,
      pack15, pack16, pack17;
  ParticleSystem* leftCarBlast = nullptr;
  ParticleSystem* rightCarBlast = nullptr;
  ParticleSystem* leftExhaust = nullptr;
  ParticleSystem* rightExhaust = nullptr;
  ParticleSystem* pickUpBurst = nullptr;
  ParticleSystem* coinBurst = nullptr;
  Label* runCoinsLabel = nullptr;
  // Owned marks of packs 2 to 17: element n - 2 belongs to pack n.
  std::vector<Button*> ownedPackMarks;
  // Owned marks of tracks 2 to 4: element n - 2 belongs to track n.
  std::vector<Button*> ownedTrackMarks;
  const AudioClip* buySound = nullptr;
  AudioSource* audio = nullptr;
  GameObject* notEnoughCoins = nullptr;
  GameObject* packLocked = nullptr;
  // The cars of the play field (SpriteRenderers) and their garage previews (UI Images).
  GameObject* leftCar = nullptr;
  GameObject* rightCar = nullptr;
  GameObject* leftPreview = nullptr;
  GameObject* rightPreview = nullptr;
  // UI images that show the selected track.
  std::vector<GameObject*> trackPreviews;
  // Car chosen in the garage: 1 the left car, 2 the right car; 0 until one is chosen.
  std::int32_t chosenCar = 0;
  GameObject* trackShop = nullptr;
  Camera* camera = nullptr;
  Label* tripleOfferCoins = nullptr;
  Label* tripleOfferAmount = nullptr;
  GameObject* tripleOffer = nullptr;
  Button* tripleButton = nullptr;
  GameObject* ourGamesPanel = nullptr;
  GameObject* morePanel = nullptr;

  // Start-up on the first frame: first-launch seeding, wallet labels, LoadSkins.
  void Start() override;
  // Restores both cars' skins, the owned marks and the selected track.
  void LoadSkins();

  // Wallet and panels (wallet.cpp).
  void RefreshCoins();
  void ToggleSkinShop();
  void ToggleGarage();
  void ToggleTrackShop();
  void ToggleMorePanel();
  void CloseNotEnoughCoins();
  void ClosePackLocked();

  // Skins (skins.cpp).
  void ChooseLeftCar();
  void ChooseRightCar();
  void ChooseModel1();
  void ChooseModel2();
  void ChooseModel3();
  void ChooseModel4();
  void BuyPack2();
  void BuyPack3();
  void BuyPack4();
  void BuyPack5();
  void BuyPack6();
  void BuyPack7();
  void BuyPack8();
  void BuyPack9();
  void BuyPack10();
  void BuyPack11();
  void BuyPack12();
  void BuyPack13();
  void BuyPack14();
  void BuyPack15();
  void BuyPack16();
  void BuyPack17();
  void ApplyPack1();
  void ApplyPack2();
  void ApplyPack3();
  void ApplyPack4();
  void ApplyPack5();
  void ApplyPack6();
  void ApplyPack7();
  void ApplyPack8();
  void ApplyPack9();
  void ApplyPack10();
  void ApplyPack11();
  void ApplyPack12();
  void ApplyPack13();
  void ApplyPack14();
  void ApplyPack15();
  void ApplyPack16();
  void ApplyPack17();

  // Tracks (tracks.cpp).
  void BuyTrack2();
  void BuyTrack3();
  void BuyTrack4();
  void SelectTrack1();
  void SelectTrack2();
  void SelectTrack3();
  void SelectTrack4();

  // Crash and miss effects, the per-run reset and the triple-coin offer (effects.cpp).
  void CrashLeftCar();
  void CrashRightCar();
  void BurstCoin(float x, float y);
  void BurstPickUp(float x, float y);
  void ResetForRun();
  // Both cars drawn again, as after a crash the menu shows them (their exhaust waits for a run).
  void ShowBothCars();
  void ToggleTripleOffer();
  void DisableTripleButton();

  // Links to the maker's pages (links.cpp).
  void OpenPhotoPage();
  void OpenMakerWebsite();
  void OpenFarrowgatePage();
  void OpenPebblewitPage();
  void OpenStorePage();
  void ToggleOurGames();

  // The sprite list of pack 1..17 (`Cars` .. `Cars17`); null for any other number.
  const SpriteList* PackSprites(int pack) const;
  SpriteList* PackSprites(int pack) {
    return const_cast<SpriteList*>(static_cast<const Garage&>(*this).PackSprites(pack));
  }

 private:
  // The purchase routine shared by packs and tracks.
  void Purchase(std::int32_t price, const std::string& key, const std::vector<Button*>& marks, int markIndex,
                const char* event);
  void BuyPack(int pack);
  void ApplyPack(int pack);
  void BuyTrack(int track);
  void SelectTrack(int track);
  void WriteCoinLabels();
  void SkinCar(GameObject* preview, GameObject* car, const Sprite* sprite);
  void PlayEffectAt(ParticleSystem* effect, float x, float y);
  void StopExhausts();
};

}  // namespace lw
