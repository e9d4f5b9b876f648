// The garage's part of the scene: the garage component and its effects, the main menu's garage
// row and wallet, the skin shop, the parent shop, the track panel, the options and brand panels,
// the garage's popups, the triple-coin offer and the statistics page.
//
// Draw order is creation order, so the panels made here lie above the menus and popups of the
// screens, and each panel made later lies above those made before it: a panel opened from
// another panel covers it, and closing it shows the one below again.
#include <array>
#include <string>

#include "frame/pref_keys.h"
#include "garage/catalogue.h"
#include "garage/choice_marks.h"
#include "garage/garage.h"
#include "garage/price_tags.h"
#include "garage/shop_pager.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "scoring/long_term_achievements.h"
#include "scoring/stats_ui.h"

namespace lw {

namespace {

// The garage's colours.
const Color kInk{1.f, 1.f, 1.f, 1.f};
const Color kMutedInk{0.74f, 0.78f, 0.88f, 1.f};
// Marks what should stand out: balances, notice titles and the frame around a current choice.
const Color kGold{1.f, 0.80f, 0.24f, 1.f};
// Slightly see-through, so a little of the track picture behind a panel shows in its cards.
const Color kCard{0.13f, 0.15f, 0.24f, 0.94f};
// Opaque, and also the colour that cuts the crescent out of the gold disc on the brand panel,
// where the disc must vanish into the background.
const Color kDialog{0.14f, 0.16f, 0.26f, 1.f};
const Color kCardDark{0.08f, 0.09f, 0.15f, 0.96f};
const Color kBuy{0.22f, 0.72f, 0.36f, 1.f};
const Color kApply{0.18f, 0.56f, 0.95f, 1.f};
// Grey rather than green, so an owned pack doesn't look like something still for sale.
const Color kOwned{0.30f, 0.33f, 0.42f, 1.f};
const Color kChoice{0.27f, 0.30f, 0.45f, 1.f};
const Color kBack{0.86f, 0.30f, 0.32f, 1.f};
const Color kOffer{0.98f, 0.58f, 0.13f, 1.f};
// A tint for the previews used as full-screen backgrounds, dark enough for text to stand out on
// them.
const Color kTrackDim{0.42f, 0.44f, 0.50f, 1.f};
// Partly transparent, so the screen under a small popup stays visible but dimmed.
const Color kScrim{0.f, 0.f, 0.f, 0.72f};

using Operation = void (Garage::*)();
// Begins at pack 2, as pack 1 is free and has nothing to buy. Pack p is therefore at index p - 2:
// BuyPack2 at 0, BuyPack17 at 15.
constexpr Operation kBuyOps[] = {&Garage::BuyPack2,  &Garage::BuyPack3,  &Garage::BuyPack4,  &Garage::BuyPack5,
                                 &Garage::BuyPack6,  &Garage::BuyPack7,  &Garage::BuyPack8,  &Garage::BuyPack9,
                                 &Garage::BuyPack10, &Garage::BuyPack11, &Garage::BuyPack12, &Garage::BuyPack13,
                                 &Garage::BuyPack14, &Garage::BuyPack15, &Garage::BuyPack16, &Garage::BuyPack17};
// Has an entry for pack 1 as well, so here pack p is at index p - 1. The table needs as many
// entries as there are packs, in pack order.
constexpr Operation kPackOps[] = {
    &Garage::ApplyPack1,  &Garage::ApplyPack2,  &Garage::ApplyPack3,  &Garage::ApplyPack4,  &Garage::ApplyPack5,
    &Garage::ApplyPack6,  &Garage::ApplyPack7,  &Garage::ApplyPack8,  &Garage::ApplyPack9,  &Garage::ApplyPack10,
    &Garage::ApplyPack11, &Garage::ApplyPack12, &Garage::ApplyPack13, &Garage::ApplyPack14, &Garage::ApplyPack15,
    &Garage::ApplyPack16, &Garage::ApplyPack17};
// Model m is at index m - 1, and the table must cover garage::kModelsPerPack models.
constexpr Operation kModelOps[] = {&Garage::ChooseModel1, &Garage::ChooseModel2, &Garage::ChooseModel3,
                                   &Garage::ChooseModel4};
constexpr Operation kSelectOps[] = {&Garage::SelectTrack1, &Garage::SelectTrack2, &Garage::SelectTrack3,
                                    &Garage::SelectTrack4};
// Indexed by track - 1 like kSelectOps, with a null in front because track 1 has no purchase.
// TrackOffer must therefore give no offer for track 1, or that null would be bound to a button.
constexpr Operation kTrackOps[] = {nullptr, &Garage::BuyTrack2, &Garage::BuyTrack3, &Garage::BuyTrack4};

// A button callback that runs `op` on the garage the scene owns.
std::function<void()> Call(Garage* g, Operation op) {
  // Holds a bare pointer to the garage, which has to outlive the button. `op` must not be null; a
  // button without an action is given nullptr in place of a callback instead.
  return [g, op] { (g->*op)(); };
}

// Gives the names that list elements go by: Indexed("ShopPager.pages", 2) is "ShopPager.pages[2]".
std::string Indexed(const std::string& name, int index) { return name + "[" + std::to_string(index) + "]"; }

// A missing object is logged and returned as null, and building goes on, so callers check the
// result or store a null.
GameObject* Found(SceneBuilder& b, const std::string& name) {
  GameObject* o = b.scene.FindAny(name);
  if (!o) log::Error("Scene: the garage finds no " + name);
  return o;
}

// What the build steps hand on to one another. It lives only while BuildGarage runs, so callbacks
// must capture the garage, a label or the scene, never this struct.
struct GarageParts {
  SceneBuilder& b;
  Garage& g;
  // Filled by index from several panels in whatever order they are built: 0 is on the menu tile, 1
  // to 6 are on the panels. Each index is used once, since a second use would replace the first
  // pointer.
  std::array<Image*, garage::kDemoTracks> previews{};
  // PriceTag adds to whichever list this points at, so a panel must set it before making its buy
  // buttons.
  PriceTags* prices = nullptr;  // of the panel being built
  // Has to be set before the pack cards are built, because a card made without it gets no hint
  // listener.
  Label* applyHint = nullptr;   // the skin shop's line that says what APPLY needs
};

// A plain backdrop over the whole of `root`, which then takes every press on it.
void Backdrop(SceneBuilder& b, GameObject& root, Color color) {
  // The image sits on the root itself, so what is later added as a child is drawn over it.
  auto& backdrop = root.AddComponent<Image>();
  backdrop.sprite = b.SpriteNamed("ui/backdrop");
  backdrop.color = color;
}

// An unlisted card on `parent` that takes the presses on it.
GameObject& Card(SceneBuilder& b, GameObject* parent, const UiRect& rect) {
  GameObject& card = b.Ui("", parent, rect);
  // The card has an empty name, so it can't be looked up and is kept off the list.
  card.listed = false;
  auto& background = card.AddComponent<Image>();
  background.sprite = b.SpriteNamed("ui/panel");
  background.color = kCard;
  return card;
}

// Preview `index` of the selected track ("Garage.trackPreviews[index]"); it never takes presses.
Image& Preview(GarageParts& s, int index, GameObject* parent, const UiRect& rect, Color color = {}) {
  // Starts with the picture of track 1. The garage receives the previews at the end of BuildGarage
  // and can then change them together.
  Image& preview = s.b.MakeImage(Indexed("Garage.trackPreviews", index), parent, rect, "track/1", color);
  // Previews lie on top of buttons, such as the TRACKS tile; if this one took presses, the button
  // beneath would not get them.
  preview.raycastTarget = false;
  s.previews[static_cast<std::size_t>(index)] = &preview;
  return preview;
}

// A full-screen panel root that takes every press, so nothing below it answers while it is open.
// Its background is preview `previewIndex` of the selected track, dimmed.
GameObject& Screen(GarageParts& s, const std::string& name, int previewIndex) {
  GameObject& screen = s.b.Ui(name, s.b.canvas, UiRect::Fill());
  // Opaque, and made before the preview so that it lies underneath and hides whatever screen is
  // below.
  Backdrop(s.b, screen, {0.03f, 0.04f, 0.08f, 1.f});
  Preview(s, previewIndex, &screen, UiRect::Fill(), kTrackDim);
  return screen;
}

// A coin icon with the balance beside it, on a pill.
Label& WalletPill(SceneBuilder& b, const std::string& labelName, GameObject* parent, Vec2 at) {
  // Placed from the pill's centre. For {350, 860} the pill spans x 200 to 500, the coin 215 to 285
  // and the number 290 to 480, so a longer balance has room to grow to the right.
  b.Decoration(parent, UiRect::Centered(at.x, at.y, 300, 100), "ui/pill", kCardDark);
  b.Decoration(parent, UiRect::Centered(at.x - 100, at.y, 70, 70), "icon/coin");
  return b.MakeLabel(labelName, parent, UiRect::Centered(at.x + 35, at.y, 190, 80), "0", 50, kGold, TextAlign::Left);
}

// The bar along the top of a panel: back button, title, and the wallet when there is one (the
// wallet's label is returned; null without one).
Label* Header(GarageParts& s, GameObject& screen, const std::string& title, const std::string& backName, Operation back,
              const std::string& walletName = "") {
  SceneBuilder& b = s.b;
  // Anchored to both top corners with its pivot on the top edge: the bar is as wide as the screen,
  // whatever that is, and hangs 190 units down.
  b.Decoration(&screen, {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 190.f}, {0.5f, 1.f}}, "ui/panel", kCardDark);
  b.MakeButton(backName, &screen, UiRect::Centered(-455, 860, 120, 120), Call(&s.g, back), "", "icon/back", kBack);
  // With a wallet the title moves 90 to the left and spans x -370 to 190, which keeps it clear of
  // the pill that begins at 200.
  b.Text(&screen, UiRect::Centered(walletName.empty() ? 0 : -90, 860, 560, 110), title, 64);
  return walletName.empty() ? nullptr : &WalletPill(b, walletName, &screen, {350, 860});
}

// A square button with its icon above its caption.
Button& Tile(SceneBuilder& b, const std::string& name, GameObject* parent, Vec2 at, std::function<void()> onClick,
             const std::string& caption, const std::string& icon, Color color) {
  // Caption and icon are left empty here because the tile lays out its own, one above the other,
  // as children of the button.
  Button& button = b.MakeButton(name, parent, UiRect::Centered(at.x, at.y, 230, 230), std::move(onClick), "", "",
                                color);
  // An empty icon name leaves the upper part free for the caller, as the TRACKS tile does for its
  // live preview.
  if (!icon.empty()) b.Decoration(&button.gameObject(), UiRect::Centered(0, 25, 120, 120), icon);
  b.Text(&button.gameObject(), UiRect::Centered(0, -75, 220, 60), caption, 34);
  return button;
}

// A centred card on a dimmed screen, for the small popups.
GameObject& Dialog(SceneBuilder& b, const std::string& name, float w, float h) {
  // The root covers the whole screen, not just the card, so presses beside the card land on the
  // scrim and don't reach the screen below. The root is also what callers show and hide.
  GameObject& root = b.Ui(name, b.canvas, UiRect::Fill());
  Backdrop(b, root, kScrim);
  b.Decoration(&root, UiRect::Centered(0, 0, w, h), "ui/panel", kDialog);
  return root;
}

// Shared by the label's first text and by the APPLY listener, which puts it back once nothing is
// missing.
constexpr const char* kApplyHint = "Pick a car and a model, then APPLY a pack you own";

// A buy control whose price greys out while the balance is below it.
void PriceTag(GarageParts& s, Button& buy, std::int32_t price, Color colour) {
  if (!s.prices) return;
  GameObject& o = buy.gameObject();
  // Takes the button's own image and the first label below it, which has to be the price. The
  // colour is kept too, so that the tag knows how the button looks when the price can be paid.
  s.prices->tags.push_back({o.GetComponent<Image>(), o.GetComponentInChildren<Label>(), price, colour});
}

// Gives the garage its pictures, its sound and the objects it works on. It has to run before the
// other steps, which read the pack sprites and both car pointers from the garage.
void BuildComponent(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage& g = s.g;
  // Pictures are pushed in track order, so track t ends up at index t - 1.
  g.trackPictures.clear();
  for (int track = 1; track <= keys::kTracks; ++track)
    g.trackPictures.push_back(b.SpriteNamed("track/" + std::to_string(track)));
  for (int pack = 1; pack <= keys::kPacks; ++pack) {
    // The sprites are appended in model order, so model m is at index m - 1, which is how
    // BuildPackCard reads them. The list is expected to be empty here.
    Garage::SpriteList* list = g.PackSprites(pack);
    for (int model = 1; model <= garage::kModelsPerPack; ++model)
      list->push_back(b.SpriteNamed("car/" + std::to_string(pack) + "/" + std::to_string(model)));
  }
  // These look-ups need the road, the cars, the camera and the in-game screen to exist already, so
  // those parts of the scene must be built before the garage.
  g.roadPicture = Found(b, "Garage.roadPicture");
  g.leftCar = Found(b, "GameManager.leftCar");
  g.rightCar = Found(b, "GameManager.rightCar");
  if (GameObject* camera = Found(b, "CameraManager.camera")) g.camera = camera->GetComponent<Camera>();
  if (GameObject* coins = Found(b, "InGameUI.runCoins")) g.runCoinsLabel = coins->GetComponent<Label>();
  g.audio = &b.MakeSource("Garage.audio", "Audio", &g.gameObject());
  g.buySound = b.ClipAs("BuySound", "buy");
}

// Effects ------------------------------------------------------------------------------------

ParticleSystem& Effect(SceneBuilder& b, const std::string& name, GameObject* parent, Vec3 at,
                       const std::string& sprite) {
  GameObject& o = b.Object(name, parent);
  o.SetPosition(at);
  auto& fx = o.AddComponent<ParticleSystem>();
  fx.sprite = b.SpriteNamed(sprite);
  return fx;
}

// Makes the smoke a child of the car, so that it goes along when the car changes lane.
ParticleSystem& Exhaust(SceneBuilder& b, const std::string& name, GameObject* car) {
  // Without a car the smoke still gets a place: the middle of the road, at the height where the
  // cars drive.
  const Vec3 at = car ? car->position() : Vec3{0.f, -7.f, -2.f};
  // At the tail of the car, which drives up the screen: the smoke streams down behind it.
  ParticleSystem& fx = Effect(b, name, car, {at.x, at.y - 1.45f, -3.f}, "fx/smoke");
  fx.looping = true;
  // At 36 a second and at most 0.55 s of life, about 20 puffs are alive at a time, well within the
  // limit of 64.
  fx.ratePerSecond = 36.f;
  fx.lifeMin = 0.3f, fx.lifeMax = 0.55f;
  fx.speedMin = 2.f, fx.speedMax = 3.5f;
  // Angles are in degrees with 90 pointing up the screen, so -90 sends the smoke down.
  fx.direction = -90.f, fx.spread = 14.f;
  fx.sizeMin = 0.22f, fx.sizeMax = 0.36f;
  fx.endSizeScale = 2.4f;
  fx.startColor = {0.85f, 0.86f, 0.9f, 0.55f};
  fx.endColor = {0.6f, 0.62f, 0.68f, 0.f};
  fx.maxParticles = 64;
  return fx;
}

ParticleSystem& Explosion(SceneBuilder& b, const std::string& name, GameObject* car) {
  // The blast is centred on the car, and its z of -3 puts it in front of the car's -2.
  const Vec3 at = car ? car->position() : Vec3{0.f, -7.f, -2.f};
  ParticleSystem& fx = Effect(b, name, car, {at.x, at.y, -3.f}, "fx/flame");
  fx.burst = 70;
  fx.duration = 0.15f;
  // Flames keep coming for the short duration after the first 70: 120 a second over 0.15 s adds
  // about 18.
  fx.ratePerSecond = 120.f;
  fx.lifeMin = 0.45f, fx.lifeMax = 1.1f;
  fx.speedMin = 1.5f, fx.speedMax = 7.f;
  fx.sizeMin = 0.5f, fx.sizeMax = 1.2f;
  fx.endSizeScale = 0.25f;
  fx.startColor = {1.f, 0.9f, 0.45f, 1.f};
  fx.endColor = {0.85f, 0.18f, 0.05f, 0.f};
  fx.gravity = {0.f, 1.5f};  // hot air rises
  return fx;
}

// The same burst for a missed pick-up and a missed coin, with just the picture and colours
// differing. It has no parent, because Obstacle::Miss passes the garage the place of each miss;
// the position here is merely where it starts out.
ParticleSystem& Burst(SceneBuilder& b, const std::string& name, const std::string& sprite, Color from, Color to) {
  ParticleSystem& fx = Effect(b, name, nullptr, {0.f, -10.5f, -3.f}, sprite);
  fx.burst = 36;
  fx.duration = 0.1f;
  fx.lifeMin = 0.5f, fx.lifeMax = 0.95f;
  fx.speedMin = 2.5f, fx.speedMax = 6.5f;
  fx.sizeMin = 0.22f, fx.sizeMax = 0.45f;
  fx.endSizeScale = 0.4f;
  fx.startColor = from;
  fx.endColor = to;
  // Pulls the pieces back down, unlike the flames of a crash, which rise.
  fx.gravity = {0.f, -9.f};
  return fx;
}

// Relies on BuildComponent having looked up the cars, since blasts and exhausts are hung on them.
void BuildEffects(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage& g = s.g;
  g.leftCarBlast = &Explosion(b, "Garage.leftCarBlast", g.leftCar);
  g.rightCarBlast = &Explosion(b, "Garage.rightCarBlast", g.rightCar);
  // BuildPaceCue takes both exhausts from the garage, so they must exist by the time the feedback
  // is built.
  g.leftExhaust = &Exhaust(b, "Garage.leftExhaust", g.leftCar);
  g.rightExhaust = &Exhaust(b, "Garage.rightExhaust", g.rightCar);
  g.pickUpBurst = &Burst(b, "Garage.pickUpBurst", "fx/drop", {1.f, 0.62f, 0.2f, 1.f}, {0.95f, 0.3f, 0.1f, 0.f});
  g.coinBurst = &Burst(b, "Garage.coinBurst", "fx/coin_bit", {1.f, 0.86f, 0.3f, 1.f}, {1.f, 0.7f, 0.1f, 0.f});
}

// Main menu ----------------------------------------------------------------------------------

void BuildMenuRow(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  GameObject* menu = Found(b, "UIManager.mainMenu");
  if (!menu) menu = b.canvas;  // without the screens the row still works, on the bare canvas
  // The four tiles stand 260 apart and are 230 wide, which leaves gaps of 30. Moving one means
  // moving the others.
  Tile(
      b, "Garage.ToggleSkinShop", menu, {-390, -80}, [g] { g->ToggleSkinShop(); }, "SHOP", "icon/garage", kApply);
  // No icon: preview 0 takes its place, so the tile shows the selected track.
  Button& tracks = Tile(
      b, "Garage.ToggleTrackShop", menu, {-130, -80}, [g] { g->ToggleTrackShop(); }, "TRACKS", "", kChoice);
  Preview(s, 0, &tracks.gameObject(), UiRect::Centered(0, 25, 76, 130));
  Tile(
      b, "Garage.ToggleMorePanel", menu, {130, -80}, [g] { g->ToggleMorePanel(); }, "MORE", "icon/star", kChoice);
  Tile(
      b, "Garage.ToggleOurGames", menu, {390, -80}, [g] { g->ToggleOurGames(); }, "MOONVALE", "icon/heart", kOffer);
  g->menuCoins = &WalletPill(b, "Garage.menuCoins", menu, {330, 860});
}

// Options and brand panels -------------------------------------------------------------------

// A column of wide buttons, each calling one of the garage's operations.
struct WideButton {
  const char* name;
  // The centre of the button, measured from the middle of the screen. Buttons are 150 high, so
  // neighbours need steps of more than that; the panels use 190 and 170.
  float y;
  // Must be a real operation, as it is wrapped by Call and run on a press.
  Operation op;
  const char* caption;
  const char* icon;
  Color color;
};

void WideButtons(GarageParts& s, GameObject& screen, std::initializer_list<WideButton> buttons) {
  for (const WideButton& w : buttons)
    s.b.MakeButton(w.name, &screen, UiRect::Centered(0, w.y, 720, 150), Call(&s.g, w.op), w.caption, w.icon, w.color);
}

void BuildOptions(GarageParts& s) {
  SceneBuilder& b = s.b;
  GameObject& screen = Screen(s, "Garage.morePanel", 5);
  // The back button runs the same toggle that opens the panel, so pressing it while the panel is
  // open closes it. The "#2" tells its name apart from that of the menu tile.
  Header(s, screen, "MORE", "Garage.ToggleMorePanel#2", &Garage::ToggleMorePanel);
  b.Decoration(&screen, UiRect::Centered(0, 60, 860, 1050), "ui/panel", kCard);
  b.Text(&screen, UiRect::Centered(0, 470, 800, 80), "YOUR GARAGE AND OUR WORLD", 40, kMutedInk);
  WideButtons(s, screen,
              {{"Garage.ToggleGarage", 300, &Garage::ToggleGarage, "GARAGE", "icon/garage", kApply},
               {"Garage.ToggleOurGames#3", 110, &Garage::ToggleOurGames, "OUR GAMES", "icon/heart", kOffer},
               {"Garage.OpenPhotoPage#2", -80, &Garage::OpenPhotoPage, "FOLLOW US", "icon/camera", kChoice},
               {"Garage.OpenMakerWebsite#2", -270, &Garage::OpenMakerWebsite, "OUR WEBSITE", "icon/globe", kChoice}});
  // The panel is still active at this point; BuildGarage hides it once all panels are made.
  s.g.morePanel = &screen;
}

void BuildBrandPanel(GarageParts& s) {
  SceneBuilder& b = s.b;
  GameObject& screen = Screen(s, "Garage.ourGamesPanel", 6);
  Header(s, screen, "MOONVALE", "Garage.ToggleOurGames#2", &Garage::ToggleOurGames);
  b.Decoration(&screen, UiRect::Centered(0, 0, 860, 1400), "ui/panel", kDialog);
  // The maker's crescent moon.
  b.Decoration(&screen, UiRect::Centered(0, 560, 200, 200), "ui/circle", kGold);
  // A smaller disc in the panel's own colour, shifted 40 right and 30 up, covers most of the gold
  // one and leaves a crescent at its lower left. It must be made after the gold disc and share the
  // colour of the panel behind.
  b.Decoration(&screen, UiRect::Centered(40, 590, 170, 170), "ui/circle", kDialog);
  b.Text(&screen, UiRect::Centered(0, 400, 800, 80), "MOONVALE GAMES", 56, kGold);
  b.Text(&screen, UiRect::Centered(0, 320, 800, 60), "Small games, made with care.", 36, kMutedInk);
  // Five buttons 170 apart: the lowest is centred at -520 and ends at -595, inside the panel's
  // lower edge at -700.
  WideButtons(s, screen,
              {{"Garage.OpenPhotoPage", 160, &Garage::OpenPhotoPage, "INSTAGRAM", "icon/camera", kChoice},
               {"Garage.OpenMakerWebsite", -10, &Garage::OpenMakerWebsite, "WEBSITE", "icon/globe", kChoice},
               {"Garage.OpenFarrowgatePage", -180, &Garage::OpenFarrowgatePage, "FARROWGATE", "icon/store", kApply},
               {"Garage.OpenPebblewitPage", -350, &Garage::OpenPebblewitPage, "PEBBLEWIT", "icon/store", kApply},
               {"Garage.OpenStorePage", -520, &Garage::OpenStorePage, "ALL OUR GAMES", "icon/person", kOffer}});
  s.g.ourGamesPanel = &screen;
}

// Parent shop --------------------------------------------------------------------------------

void BuildParentShop(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  GameObject& screen = Screen(s, "Garage.garagePanel", 3);
  // Header creates the wallet and returns its label, which the garage keeps so that it can show
  // the balance here.
  g->garageCoins = Header(s, screen, "GARAGE", "Garage.ToggleGarage#2", &Garage::ToggleGarage, "Garage.garageCoins");

  // The whole card is one button, with its pictures and title as children, so a press anywhere on
  // it opens the shop.
  Button& skins = b.MakeButton(
      "Garage.ToggleSkinShop#3", &screen, UiRect::Centered(0, 360, 860, 660), [g] { g->ToggleSkinShop(); }, "", "",
      kCard);
  b.Decoration(&skins.gameObject(), UiRect::Centered(-210, 40, 150, 282), "car/3/2");
  b.Decoration(&skins.gameObject(), UiRect::Centered(0, 60, 150, 282), "car/1/1");
  b.Decoration(&skins.gameObject(), UiRect::Centered(210, 40, 150, 282), "car/8/3");
  b.Text(&skins.gameObject(), UiRect::Centered(0, -250, 800, 90), "CAR SKINS", 60);

  Button& tracks = b.MakeButton(
      "Garage.ToggleTrackShop#3", &screen, UiRect::Centered(0, -420, 860, 660), [g] { g->ToggleTrackShop(); }, "", "",
      kCard);
  // 240 by 427 keeps the 9:16 shape of the track pictures.
  Preview(s, 4, &tracks.gameObject(), UiRect::Centered(0, 50, 240, 427));
  b.Text(&tracks.gameObject(), UiRect::Centered(0, -250, 800, 90), "TRACKS", 60);
  g->garagePanel = &screen;
}

// Skin shop ----------------------------------------------------------------------------------

constexpr int kPacksPerPage = 6;

// Builds one pack's card with its number, its models, a buy or owned control and APPLY. The
// garage's sprite lists, s.prices and s.applyHint must be in place before the call.
void BuildPackCard(GarageParts& s, GameObject* page, int pack, Vec2 at) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  GameObject& card = Card(b, page, UiRect::Centered(at.x, at.y, 500, 370));
  b.Text(&card, UiRect::Centered(-110, 145, 260, 60), "PACK " + std::to_string(pack), 40, kInk, TextAlign::Left);
  if (pack == 1) b.Text(&card, UiRect::Centered(140, 145, 180, 60), "FREE", 36, kBuy, TextAlign::Right);
  const Garage::SpriteList* sprites = s.g.PackSprites(pack);
  for (int model = 0; model < garage::kModelsPerPack; ++model) {
    // Made with no sprite name because the picture comes straight from the garage's list. The
    // models stand 110 apart: -165, -55, 55 and 165 for four of them, centred on the card.
    Image& car = b.Decoration(&card, UiRect::Centered(-165.f + 110.f * static_cast<float>(model), 25, 76, 142), "");
    car.sprite = (*sprites)[static_cast<std::size_t>(model)];
  }
  // One place for the buy button, the owned mark and the fixed label, so the mark covers the price
  // exactly.
  const UiRect buyRect = UiRect::Centered(-120, -125, 220, 90);
  // A pack without an offer is shown as owned from the start. Packs with an offer must be numbered
  // from 2, since the buy table and the marks are indexed by pack - 2.
  if (const garage::Offer* offer = garage::PackOffer(pack)) {
    PriceTag(s,
             b.MakeButton("Garage.BuyPack" + std::to_string(pack), &card, buyRect, Call(g, kBuyOps[pack - 2]),
                          std::to_string(offer->price), "icon/coin", kBuy),
             offer->price, kBuy);
    // Made after the buy button, so that once shown it covers it.
    Button& mark = b.MakeButton(Indexed("Garage.ownedPackMarks", pack - 2), &card, buyRect, nullptr, "OWNED",
                                "icon/check", kOwned);
    // Starts hidden, so the buy button beneath it shows and can be pressed until the garage brings
    // the mark up.
    mark.gameObject().SetActive(false);
    s.g.ownedPackMarks[static_cast<std::size_t>(pack - 2)] = &mark;
  } else {
    // A plain picture rather than a button, as there is nothing to buy here.
    b.Decoration(&card, buyRect, "ui/button", kOwned);
    b.Decoration(&card, UiRect::Centered(-200, -125, 44, 44), "icon/check");
    b.Text(&card, UiRect::Centered(-95, -125, 150, 70), "OWNED", 32);
  }
  Button& apply = b.MakeButton("Garage.ApplyPack" + std::to_string(pack), &card, UiRect::Centered(120, -125, 220, 90),
                               Call(g, kPackOps[pack - 1]), "APPLY", "", kApply);
  // APPLY of an owned pack with no car or model chosen changes nothing; the hint says what is missing.
  if (Label* hint = s.applyHint) {
    Scene* scene = &b.scene;
    // Added beside the APPLY action itself, and changes nothing but the hint.
    apply.AddListener([g, hint, scene, pack] {
      // For a pack not owned `missing` stays empty and the usual hint returns; being locked is
      // what the PACK LOCKED popup tells.
      const bool owned = scene->prefs().GetInt(keys::PackOwnedKey(pack)) == 1;
      const bool car = g->chosenCar == 1 || g->chosenCar == 2;
      const bool model = g->chosenModel >= 1 && g->chosenModel <= garage::kModelsPerPack;
      std::string missing;
      // With no car but model 2 chosen this says "Choose a car first"; with neither chosen it asks
      // for both.
      if (owned && !car) missing = model ? "Choose a car first" : "Choose a car and a model first";
      if (owned && car && !model) missing = "Choose a model first";
      hint->text = missing.empty() ? kApplyHint : missing;
      hint->color = missing.empty() ? kMutedInk : kGold;
    });
  }
}

// A choice button with a gold frame shown while the choice is the garage's.
Button& ChoiceButton(SceneBuilder& b, ChoiceMarks& marks, const std::string& name, GameObject* parent,
                     const UiRect& rect, std::function<void()> onClick, const std::string& caption,
                     std::function<bool()> chosen) {
  // Grows the button's size by 16 in each direction, so with the pivot in the centre a rim of 8
  // shows on every side: 440 by 250 becomes 456 by 266.
  const UiRect around{
      rect.anchorMin, rect.anchorMax, rect.position, {rect.size.x + 16.f, rect.size.y + 16.f}, rect.pivot};
  // Made before the button, so it lies underneath and only its rim is seen.
  GameObject& frame = b.Decoration(parent, around, "ui/button", kGold).gameObject();
  // The condition is stored rather than its present value, so the frame can follow a choice made
  // later.
  marks.marks.push_back({&frame, std::move(chosen)});
  return b.MakeButton(name, parent, rect, std::move(onClick), caption, "", kChoice);
}

void BuildShop(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  GameObject& screen = Screen(s, "Garage.skinShop", 2);
  g->skinShopCoins = Header(s, screen, "CAR SKINS", "Garage.ToggleSkinShop#2", &Garage::ToggleSkinShop,
                            "Garage.skinShopCoins");
  auto& marks = screen.AddComponent<ChoiceMarks>();

  // Which car: each card shows that car's current skin.
  const auto carSprite = [](GameObject* car, const std::string& fallback, SceneBuilder& sb) {
    // Falls back to the named picture when the car is missing, has no renderer or has no picture
    // yet.
    if (car)
      if (auto* renderer = car->GetComponent<SpriteRenderer>(); renderer && renderer->sprite) return renderer->sprite;
    return sb.SpriteNamed(fallback);
  };
  Button& left = ChoiceButton(
      b, marks, "Garage.ChooseLeftCar", &screen, UiRect::Centered(-250, 640, 440, 250), [g] { g->ChooseLeftCar(); }, "",
      [g] { return g->chosenCar == 1; });
  Button& right = ChoiceButton(
      b, marks, "Garage.ChooseRightCar", &screen, UiRect::Centered(250, 640, 440, 250), [g] { g->ChooseRightCar(); },
      "", [g] { return g->chosenCar == 2; });
  Image& carA = b.MakeImage("Garage.leftPreview", &left.gameObject(), UiRect::Centered(-120, 0, 112, 210), "");
  carA.sprite = carSprite(g->leftCar, "car/1/1", b);
  // Lets presses on the car's picture through to the choice button it lies on.
  carA.raycastTarget = false;
  Image& carB = b.MakeImage("Garage.rightPreview", &right.gameObject(), UiRect::Centered(-120, 0, 112, 210), "");
  carB.sprite = carSprite(g->rightCar, "car/1/2", b);
  carB.raycastTarget = false;
  b.Text(&left.gameObject(), UiRect::Centered(70, 20, 240, 70), "LEFT", 48);
  b.Text(&left.gameObject(), UiRect::Centered(70, -40, 240, 50), "CAR", 34, kMutedInk);
  b.Text(&right.gameObject(), UiRect::Centered(70, 20, 240, 70), "RIGHT", 48);
  b.Text(&right.gameObject(), UiRect::Centered(70, -40, 240, 50), "CAR", 34, kMutedInk);
  g->leftPreview = &carA.gameObject();
  g->rightPreview = &carB.gameObject();

  b.Text(&screen, UiRect::Centered(-380, 440, 220, 80), "MODEL", 44, kMutedInk);
  // The model number is captured by value, so each button keeps comparing with its own m. The
  // buttons stand at x -170, 0, 170 and 340.
  for (int m = 1; m <= garage::kModelsPerPack; ++m) {
    ChoiceButton(b, marks, "Garage.ChooseModel" + std::to_string(m), &screen,
                 UiRect::Centered(-170.f + 170.f * static_cast<float>(m - 1), 440, 140, 110), Call(g, kModelOps[m - 1]),
                 std::to_string(m), [g, m] { return g->chosenModel == m; });
  }
  // Made ahead of the pack cards, whose APPLY buttons capture this label.
  s.applyHint = &b.MakeLabel("Garage.ApplyHint", &screen, UiRect::Centered(0, 362, 1000, 44), kApplyHint, 32,
                             kMutedInk);

  // From here on PriceTag collects the skin shop's prices, until the track panel puts its own list
  // in place.
  s.prices = &screen.AddComponent<PriceTags>();
  // Six packs a page, two columns of three.
  auto& pager = screen.AddComponent<ShopPager>();
  // Sized in advance because the cards write their marks by index. There must be room for index
  // kPacks - 2, and a slot stays null if its pack has no offer.
  g->ownedPackMarks.assign(garage::kPackMarks, nullptr);
  // With the 17 packs that kPackOps serves, `first` is 1, 7 and 13, which gives pages of six, six
  // and five cards.
  for (int first = 1; first <= keys::kPacks; first += kPacksPerPage) {
    const int index = static_cast<int>(pager.pages.size());
    GameObject& page = b.Ui(Indexed("ShopPager.pages", index), &screen, UiRect::Fill());
    pager.pages.push_back(&page);
    for (int pack = first; pack < first + kPacksPerPage && pack <= keys::kPacks; ++pack) {
      const int slot = pack - first;
      // Pack 10 is on the page that starts at 7: slot 3, row 1, right column, so its card is
      // centred at (262, -230).
      const int row = slot / 2;  // two cards a row
      BuildPackCard(s, &page, pack, {slot % 2 == 0 ? -262.f : 262.f, 155.f - 385.f * static_cast<float>(row)});
    }
  }
  ShopPager* pages = &pager;
  b.MakeButton(
      "ShopPager.PrevPage", &screen, UiRect::Centered(-320, -885, 280, 110), [pages] { pages->PrevPage(); }, "PREV",
      "icon/back", kChoice);
  pager.pageLabel = &b.MakeLabel("ShopPager.pageLabel", &screen, UiRect::Centered(0, -885, 300, 80), "", 44);
  b.MakeButton(
      "ShopPager.NextPage", &screen, UiRect::Centered(320, -885, 280, 110), [pages] { pages->NextPage(); }, "NEXT",
      "icon/play", kChoice);
  // Comes after all pages and the page label are in place, so that the shop starts on its first
  // page.
  pager.ShowPage(0);
  g->skinShop = &screen;
}

// Track panel --------------------------------------------------------------------------------

void BuildTrackPanel(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  GameObject& screen = Screen(s, "Garage.trackShop", 1);
  g->trackShopCoins = Header(s, screen, "TRACKS", "Garage.ToggleTrackShop#2", &Garage::ToggleTrackShop,
                             "Garage.trackShopCoins");
  auto& marks = screen.AddComponent<ChoiceMarks>();
  // Replaces the skin shop's list, so that track prices are kept with the panel that shows them.
  s.prices = &screen.AddComponent<PriceTags>();
  Scene* scene = &b.scene;
  g->ownedTrackMarks.assign(garage::kTrackMarks, nullptr);
  for (int track = 1; track <= keys::kTracks; ++track) {
    // Two columns and two rows: track 3 has slot 2 and stands at (-262, -440), lower left.
    const int slot = track - 1;
    GameObject& card = Card(b, &screen,
                            UiRect::Centered(slot % 2 == 0 ? -262.f : 262.f, slot < 2 ? 345.f : -440.f, 500, 760));
    b.Decoration(&card, UiRect::Centered(0, 130, 250, 444), "track/" + std::to_string(track));
    // The badge of the track being driven.
    GameObject& badge = b.Decoration(&card, UiRect::Centered(150, 320, 150, 60), "ui/pill", kGold).gameObject();
    b.Text(&badge, UiRect::Fill(), "DRIVING", 26, {0.1f, 0.1f, 0.15f, 1.f});
    // Reads the same saved value the spawner picks its templates by, so the badge sits on the
    // track whose objects will be dropped.
    marks.marks.push_back({&badge, [scene, track] { return scene->prefs().GetInt(keys::kRoad) == track; }});
    b.Text(&card, UiRect::Centered(0, -125, 460, 64), garage::TrackName(track), 46);
    b.Text(&card, UiRect::Centered(0, -180, 460, 40), "TRACK " + std::to_string(track), 28, kMutedInk);

    // Shared by the buy button and the mark that later covers it, or used for SELECT alone on a
    // track without an offer.
    const UiRect control = UiRect::Centered(0, -270, 420, 120);
    const std::string selectName = "Garage.SelectTrack" + std::to_string(track);
    if (const garage::Offer* offer = garage::TrackOffer(track)) {
      PriceTag(s,
               b.MakeButton("Garage.BuyTrack" + std::to_string(track), &card, control, Call(g, kTrackOps[slot]),
                            std::to_string(offer->price), "icon/coin", kBuy),
               offer->price, kBuy);
      // The owned mark covers the buy control and carries the selection: a track can be chosen
      // only once it is owned.
      GameObject& mark = b.Ui(Indexed("Garage.ownedTrackMarks", track - 2), &card, control);
      // Has no alpha, so the mark itself can't be seen; what shows is the SELECT button that fills
      // it.
      mark.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.f};
      g->ownedTrackMarks[static_cast<std::size_t>(track - 2)] = &mark.AddComponent<Button>();
      // A child of the mark, so it appears and disappears with it and can't be pressed while the
      // track is unowned.
      b.MakeButton(selectName, &mark, UiRect::Fill(), Call(g, kSelectOps[slot]), "SELECT", "icon/check", kApply);
      mark.SetActive(false);
    } else {
      // A track without an offer needs no purchase and can be selected from the start.
      b.MakeButton(selectName, &card, control, Call(g, kSelectOps[slot]), "SELECT", "icon/check", kApply);
    }
  }
  g->trackShop = &screen;
}

// Popups and the triple-coin offer -----------------------------------------------------------

// A hidden popup that says why an action did not go through, with an OK that closes it.
GameObject& Notice(GarageParts& s, const std::string& name, const std::string& icon, Color iconColor,
                   const std::string& title, const std::string& line, const std::string& closeName, Operation close) {
  SceneBuilder& b = s.b;
  GameObject& notice = Dialog(b, name, 820, 640);
  b.Decoration(&notice, UiRect::Centered(0, 170, 150, 150), icon, iconColor);
  b.Text(&notice, UiRect::Centered(0, 30, 760, 80), title, 58, kGold);
  b.Text(&notice, UiRect::Centered(0, -60, 760, 60), line, 36, kMutedInk);
  b.MakeButton(closeName, &notice, UiRect::Centered(0, -200, 360, 120), Call(&s.g, close), "OK", "", kApply);
  // Popups hide themselves here, because the loop at the end of BuildGarage covers just the five
  // large panels.
  notice.SetActive(false);
  return notice;
}

void BuildPopups(GarageParts& s) {
  Garage* g = &s.g;
  g->packLocked = &Notice(s, "Garage.packLocked", "icon/lock", kGold, "PACK LOCKED",
                          "Buy this pack first, then apply it.", "Garage.ClosePackLocked", &Garage::ClosePackLocked);
  g->notEnoughCoins = &Notice(s, "Garage.notEnoughCoins", "icon/coin", {}, "NOT ENOUGH COINS",
                              "Catch more coins on the road.", "Garage.CloseNotEnoughCoins",
                              &Garage::CloseNotEnoughCoins);
}

void BuildTripleOffer(GarageParts& s) {
  SceneBuilder& b = s.b;
  Garage* g = &s.g;
  // Without the game-over popup there is no button, but the offer's own popup is still built and
  // stored.
  if (GameObject* gameOver = Found(b, "GameOver")) {
    // BuildGameOverRows looks this button up by its name to arrange it with its neighbours, so the
    // name must stay the same in both places.
    g->tripleButton = &b.MakeButton(
        "Garage.tripleButton", gameOver, UiRect::Centered(-200, -400, 360, 120), [g] { g->ToggleTripleOffer(); },
        "x3 COINS", "icon/video", kOffer);
  }
  GameObject& popup = Dialog(b, "Garage.tripleOffer", 860, 820);
  b.Decoration(&popup, UiRect::Centered(0, 260, 170, 170), "icon/video", kOffer);
  b.Text(&popup, UiRect::Centered(0, 120, 800, 90), "TRIPLE YOUR COINS", 62, kGold);
  // Both labels start empty; the garage keeps them so that it can write the numbers in.
  g->tripleOfferCoins = &b.MakeLabel("Garage.tripleOfferCoins", &popup, UiRect::Centered(0, 10, 800, 70), "", 44);
  g->tripleOfferAmount = &b.MakeLabel("Garage.tripleOfferAmount", &popup, UiRect::Centered(0, -70, 800, 70), "", 44,
                                      kGold);
  // The advert's button: the advert component binds it.
  b.MakeButton("RewardedAds.OfferTripleCoins", &popup, UiRect::Centered(0, -230, 460, 140), nullptr, "WATCH",
               "icon/video", kBuy);
  b.MakeButton(
      "Garage.ToggleTripleOffer#2", &popup, UiRect::Centered(350, 330, 100, 100), [g] { g->ToggleTripleOffer(); }, "",
      "icon/close", kBack);
  popup.SetActive(false);
  g->tripleOffer = &popup;
}

// Statistics page ----------------------------------------------------------------------------

void BuildStatsPage(SceneBuilder& b) {
  GameObject* popup = Found(b, "PopUp.playerStatsPopUp");
  // No popup means nowhere to hang the page. Found has already logged it.
  if (!popup) return;
  // The long-term achievements are not the page's to wait for: reported at start-up and as
  // their counts move, whether or not the page is ever opened.
  b.Object("AchievementWatch").AddComponent<AchievementWatch>();
  // The page hangs below the popup so that it is there to find exactly while the popup is shown.
  GameObject& page = b.Ui("StatsUI", popup, UiRect::Fill());
  auto& stats = page.AddComponent<StatsUI>();

  stats.status = &b.MakeLabel("StatsUI.status", &page, UiRect::Centered(0, 540, 840, 80), "PLAYER STATUS: UNRANKED", 44,
                              kGold);
  struct Row {
    const char* caption;
    const char* name;
    // A pointer to a member, so that a row of the table can say which of the page's labels it
    // fills.
    Label* StatsUI::*field;
  };
  const Row rows[] = {
      {"HIGH SCORE", "StatsUI.highScore", &StatsUI::highScore},
      {"TOTAL SCORE", "StatsUI.totalScore", &StatsUI::totalScore},
      {"GAMES PLAYED", "StatsUI.numberOfGames", &StatsUI::numberOfGames},
      {"AVERAGE SCORE", "StatsUI.averageScore", &StatsUI::averageScore},
      {"COINS COLLECTED", "StatsUI.coinsCollected", &StatsUI::coinsCollected},
      {"BLOCKS DODGED", "StatsUI.dodged", &StatsUI::dodged},
      {"GARAGE OWNED", "StatsUI.carsOwned", &StatsUI::carsOwned},
  };
  b.Decoration(&page, UiRect::Centered(0, 160, 820, 640), "ui/panel", kCardDark);
  // The seven rows go down 86 at a time, from 420 to -96, and stay within the panel, which spans
  // 480 to -160. One more row would be centred at -182, outside it.
  float y = 420.f;
  for (const Row& row : rows) {
    b.Text(&page, UiRect::Centered(-180, y, 420, 70), row.caption, 36, kMutedInk, TextAlign::Left);
    // Stores the new label in the field of `stats` that the row names, so adding a statistic takes
    // a field and a line in the table.
    stats.*
        row.field = &b.MakeLabel(row.name, &page, UiRect::Centered(220, y, 340, 70), "0", 44, kInk, TextAlign::Right);
    y -= 86.f;
  }

  b.Text(&page, UiRect::Centered(0, -230, 820, 60), "MISSES BY SIDE", 36, kMutedInk);
  b.Decoration(&page, UiRect::Centered(-210, -370, 380, 190), "ui/panel", kCardDark);
  b.Decoration(&page, UiRect::Centered(210, -370, 380, 190), "ui/panel", kCardDark);
  b.Text(&page, UiRect::Centered(-210, -315, 360, 60), "LEFT", 34, kMutedInk);
  b.Text(&page, UiRect::Centered(210, -315, 360, 60), "RIGHT", 34, kMutedInk);
  stats.leftMisses = &b.MakeLabel("StatsUI.leftMisses", &page, UiRect::Centered(-210, -395, 360, 90), "0", 64);
  stats.rightMisses = &b.MakeLabel("StatsUI.rightMisses", &page, UiRect::Centered(210, -395, 360, 90), "0", 64);
  stats.dominantSide = &b.MakeLabel("StatsUI.dominantSide", &page, UiRect::Centered(0, -560, 840, 120), "", 32);
}

}  // namespace

// Builds everything of the garage in a fixed order, because later steps use what earlier ones
// stored and because creation order decides what covers what.
void BuildGarage(SceneBuilder& b) {
  GameObject& root = b.Object("Garage");
  // The garage component is created first and passed on by reference; the previews start out null.
  GarageParts s{b, root.AddComponent<Garage>(), {}};
  BuildComponent(s);
  BuildEffects(s);
  BuildMenuRow(s);
  // Bottom to top: a panel opened from another lies above it.
  BuildOptions(s);
  // Opened from the options panel, so it has to be made after that one and before the two shops
  // that open from it.
  BuildParentShop(s);
  BuildBrandPanel(s);
  BuildShop(s);
  BuildTrackPanel(s);
  BuildPopups(s);
  BuildTripleOffer(s);
  // Hidden only now, when all their contents have been made. The panels then wait for their
  // toggles.
  for (GameObject* panel : {s.g.morePanel, s.g.garagePanel, s.g.ourGamesPanel, s.g.skinShop, s.g.trackShop})
    panel->SetActive(false);
  // Copied in index order, with a null kept for an unused index, so preview i stays at position i
  // whichever panel was built first.
  for (Image* preview : s.previews) s.g.trackPreviews.push_back(preview ? &preview->gameObject() : nullptr);
  BuildStatsPage(b);
}

}  // namespace lw
