// A tiny world around one garage: the registry with a score manager, and every object the
// garage's fields refer to, made by hand (no screens, no road), with recording outside services.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/managers.h"
#include "garage/garage.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "platform/url_opener.h"
#include "scoring/score_manager.h"

namespace lw::testing {

// Keeps each event as one string in the order of the calls, so a test can compare the whole list
// at once and notice an extra event as well as a missing one.
class RecordingCounters final : public CounterAnalytics {
 public:
  // "name/parameter/value"
  std::vector<std::string> events;
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override {
    events.push_back(name + "/" + parameter + "/" + std::to_string(value));
  }
};

// Records the addresses and opens nothing, so the tests need no browser.
class RecordingUrls final : public UrlOpener {
 public:
  std::vector<std::string> opened;
  void Open(const std::string& address) override { opened.push_back(address); }
};

// The constructor makes the pictures and the clip first, then the registry and the garage with its
// fields, then the services, and wakes the scene last. Start-up proper waits for the first frame,
// so a test can still fill the store between construction and Frames(). The scene holds the
// addresses of the recorders in this object, so a world has to stay where it was built.
class GarageWorld {
 public:
  // `adjust` may change the wiring (shorten lists, drop references) before the scene wakes.
  explicit GarageWorld(const std::function<void(GarageWorld&)>& adjust = {}) : scene(store, assets) {
    // 17 packs of 4 models make 68 pictures, named like "car/3/2" for pack 3, model 2. They must
    // be in the bank before the fields below look them up by name.
    for (int pack = 1; pack <= 17; ++pack)
      for (int model = 1; model <= 4; ++model) AddSprite("car/" + std::to_string(pack) + "/" + std::to_string(model));
    for (int track = 1; track <= 4; ++track) AddSprite("track/" + std::to_string(track));
    // Pictures that belong to no pack or track, so a test can tell whether the garage has replaced
    // what the scene started with.
    AddSprite("scene-car");
    AddSprite("scene-road");
    AudioClip buy;
    buy.name = "BuySound";
    buy.frames = 4410;
    clip = &assets.AddClip(buy);

    GameObject& registry = scene.CreateObject("Managers");
    registry.AddComponent<Managers>();
    score = &registry.AddComponent<ScoreManager>();

    g = &scene.CreateObject("Garage").AddComponent<Garage>();
    g->skinShopCoins = &MakeLabel("Money");
    g->menuCoins = &MakeLabel("MoneyMain");
    g->garageCoins = &MakeLabel("MoneyMainest");
    g->trackShopCoins = &MakeLabel("TrackMoney");
    g->skinShop = &Panel("shop");
    g->garagePanel = &Panel("ParentShop");
    // Counted from zero: the picture of track 1 is at index 0.
    for (int track = 1; track <= 4; ++track) g->trackPictures.push_back(Sprite("track/" + std::to_string(track)));
    g->roadPicture = &scene.CreateObject("TheTrack");
    g->roadPicture->AddComponent<SpriteRenderer>().sprite = Sprite("scene-road");
    // Fills the garage's own lists through the pointer that PackSprites returns, with the models
    // in order from 1 to 4.
    for (int pack = 1; pack <= 17; ++pack)
      for (int model = 1; model <= 4; ++model)
        g->PackSprites(pack)->push_back(Sprite("car/" + std::to_string(pack) + "/" + std::to_string(model)));
    g->leftCarBlast = &Effect("blast1");
    g->rightCarBlast = &Effect("blast2");
    g->leftExhaust = &Effect("Exhaust1");
    g->rightExhaust = &Effect("Exhaust2");
    g->pickUpBurst = &Effect("FuelBlast");
    g->coinBurst = &Effect("CoinBlast");
    g->runCoinsLabel = &MakeLabel("ResetCoin");
    // The first pack and the first track are not for sale, so the marks begin with number 2: index
    // 0 is pack 2 and index 15 is pack 17. The three track marks stand for tracks 2 to 4 in the
    // same way.
    for (int i = 0; i < 16; ++i) g->ownedPackMarks.push_back(&Mark("OwnedTxt" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) g->ownedTrackMarks.push_back(&Mark("OwnedTrack" + std::to_string(i)));
    g->buySound = clip;
    g->audio = &scene.CreateObject("Audio").AddComponent<AudioSource>();
    // This label is the part before the colon in what Sounds() returns, as in "Audio:BuySound".
    g->audio->label = "Audio";
    g->notEnoughCoins = &Panel("NoMoney");
    g->packLocked = &Panel("BuyItNow");
    g->leftCar = &Car("CAR1", -4.f);
    g->rightCar = &Car("CAR2", 4.f);
    g->leftPreview = &Preview("CarA");
    g->rightPreview = &Preview("CarB");
    for (int i = 0; i < 7; ++i) g->trackPreviews.push_back(&Preview("DemoTrack" + std::to_string(i)));
    g->trackShop = &Panel("TrackPanel");
    camera = &scene.CreateObject("Camera").AddComponent<Camera>();
    g->camera = camera;
    g->tripleOfferCoins = &MakeLabel("triplecoins");
    g->tripleOfferAmount = &MakeLabel("tripleamount");
    g->tripleOffer = &Panel("TriplePopUp");
    g->tripleButton = &scene.CreateObject("TripleH").AddComponent<Button>();
    g->ourGamesPanel = &Panel("MoonvalePanel");
    g->morePanel = &Panel("MoreOptions");

    scene.services().counters = &counters;
    scene.services().urls = &urls;
    // Called after all the wiring, the services included, so a test can take any of it away, and
    // before anything wakes.
    if (adjust) adjust(*this);
    scene.AwakeAll(&registry);
  }

  // Runs the first frame (the garage's start-up) and any more.
  void Frames(int n = 1) {
    // Each frame gets a default-made input, so nothing is pressed.
    for (int i = 0; i < n; ++i) scene.RunFrame({});
  }

  // The type needs its namespace here because this method has the same name and hides it inside
  // the class.
  const lw::Sprite* Sprite(const std::string& name) const { return assets.FindSprite(name); }
  // Looks for a UI image first, then for a sprite renderer. An empty string means the component
  // has no picture; "?" means the object has neither component.
  std::string SpriteOf(const GameObject* o) const {
    if (const auto* image = o->GetComponent<Image>()) return image->sprite ? image->sprite->name : "";
    if (const auto* renderer = o->GetComponent<SpriteRenderer>()) return renderer->sprite ? renderer->sprite->name : "";
    return "?";
  }
  // Reads the renderer's own switch and not whether the object is active, because a crashed car
  // stays active. The object must have a sprite renderer.
  bool Drawn(const GameObject* car) const { return car->GetComponent<SpriteRenderer>()->enabled; }
  // The balance as the four labels show it, not as the store holds it, so a test can tell a stale
  // label from a wrong balance.
  std::vector<std::string> Wallet() const {
    return {g->skinShopCoins->text, g->menuCoins->text, g->garageCoins->text, g->trackShopCoins->text};
  }
  // Clips played since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    // Taking the list also empties it, so a test can call this once to drop earlier sounds before
    // the step it cares about.
    for (const auto& played : scene.audio().TakePlayed()) out.push_back(played.source + ":" + played.clip);
    return out;
  }
  // One entry for each mark in list order, read from the mark's own active flag.
  std::vector<bool> Shown(const std::vector<Button*>& marks) const {
    std::vector<bool> out;
    for (const Button* mark : marks) out.push_back(mark->gameObject().activeSelf());
    return out;
  }

  // The store and the assets must stay above the scene, which is constructed from them.
  MemoryStore store;
  AssetBank assets;
  Scene scene;
  RecordingCounters counters;
  RecordingUrls urls;
  Garage* g = nullptr;
  ScoreManager* score = nullptr;
  Camera* camera = nullptr;
  const AudioClip* clip = nullptr;

 private:
  void AddSprite(const std::string& name) {
    lw::Sprite sprite;
    sprite.name = name;
    assets.AddSprite(sprite);
  }
  Label& MakeLabel(const std::string& name) {
    Label& label = scene.CreateObject(name).AddComponent<Label>();
    // A text the garage would not write itself, so a label still holding it was left alone.
    label.text = "scene text";
    return label;
  }
  GameObject& Panel(const std::string& name) {
    GameObject& o = scene.CreateObject(name);
    // Starts closed, so the first toggle opens it.
    o.SetActive(false);
    return o;
  }
  ParticleSystem& Effect(const std::string& name) { return scene.CreateObject(name).AddComponent<ParticleSystem>(); }
  Button& Mark(const std::string& name) {
    Button& mark = scene.CreateObject(name).AddComponent<Button>();
    // Hidden until the garage shows it for an owned item.
    mark.gameObject().SetActive(false);
    return mark;
  }
  GameObject& Car(const std::string& name, float x) {
    GameObject& o = scene.CreateObject(name);
    // Both cars share y = -7 and z = -2 and differ only in x, the outer lanes at -4 and 4.
    o.SetPosition({x, -7.f, -2.f});
    o.AddComponent<SpriteRenderer>().sprite = Sprite("scene-car");
    return o;
  }
  GameObject& Preview(const std::string& name) {
    GameObject& o = scene.CreateObject(name);
    // Previews are UI images, unlike the cars, so SpriteOf answers for them from its first branch.
    o.AddComponent<Image>().sprite = Sprite("scene-car");
    return o;
  }
};

}  // namespace lw::testing
