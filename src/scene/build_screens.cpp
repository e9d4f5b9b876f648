// The screens' part of the scene: the main menu, the in-game screen, the how-to-play screen, the
// backdrop and the three popups, and the screen manager's wiring.
//
// Draw order is the order of the hierarchy, so what is made later lies above: the in-game screen
// above the main menu, the how-to-play screen above both, the backdrop above the screens and the
// popups above the backdrop. The garage and the services add their own buttons to the main menu
// and to the game-over popup, in the rows left free for them here.
#include <functional>
#include <string>

#include "cars/player_input_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "screens/continue_button.h"
#include "screens/game_over_pop_up.h"
#include "screens/in_game_ui.h"
#include "screens/main_menu.h"
#include "screens/navigation_buttons.h"
#include "screens/pop_up.h"
#include "screens/quit_button.h"
#include "screens/settings_menu.h"
#include "screens/sound_button.h"
#include "screens/sound_levels.h"
#include "screens/sound_marks.h"
#include "screens/ui_manager.h"

namespace lw {

namespace {

// The same palette as the garage's panels, so the game reads as one.
const Color kMutedInk{0.74f, 0.78f, 0.88f, 1.f};
const Color kGold{1.f, 0.80f, 0.24f, 1.f};
const Color kCard{0.13f, 0.15f, 0.24f, 1.f};
const Color kCardDark{0.08f, 0.09f, 0.15f, 1.f};
const Color kGo{0.22f, 0.72f, 0.36f, 1.f};
const Color kAction{0.18f, 0.56f, 0.95f, 1.f};
const Color kQuiet{0.27f, 0.30f, 0.45f, 1.f};
const Color kStop{0.86f, 0.30f, 0.32f, 1.f};
const Color kBackdrop{0.f, 0.f, 0.f, 0.6f};
constexpr float kLinkCaption = 36.f;  // the settings' link buttons (the usual size is 45)

// A full-screen root that holds other elements and takes no presses of its own.
GameObject& Layer(SceneBuilder& b, const std::string& name, GameObject* parent) {
  return b.Ui(name, parent, UiRect::Fill());
}

// A centred card that takes the presses on it, so nothing behind it answers.
GameObject& Card(SceneBuilder& b, const std::string& name, GameObject* parent, float w, float h) {
  GameObject& card = b.Ui(name, parent, UiRect::Centered(0, 0, w, h));
  auto& background = card.AddComponent<Image>();
  background.sprite = b.SpriteNamed("ui/panel");
  background.color = kCard;
  return card;
}

// Adds component C to the button's object and binds the press to its operation.
template <class C>
C& Bind(Button& button, void (C::*operation)()) {
  C& component = button.gameObject().AddComponent<C>();
  button.AddListener([&component, operation] { (component.*operation)(); });
  return component;
}

// A square icon button of the top bars.
Button& IconButton(SceneBuilder& b, const std::string& name, GameObject* parent, Vec2 at, const std::string& icon,
                   Color color = kQuiet) {
  return b.MakeButton(name, parent, UiRect::Centered(at.x, at.y, 130, 130), nullptr, "", icon, color);
}

struct Screens {
  SceneBuilder& b;
  UIManager& ui;
  ContinueButton* play = nullptr;
};

// Main menu ------------------------------------------------------------------------------------

void BuildMainMenu(Screens& s) {
  SceneBuilder& b = s.b;
  GameObject& menu = Layer(b, "UIManager.mainMenu", b.canvas);
  s.ui.mainMenu = &menu.AddComponent<MainMenu>();
  // A veil over the moving road, so the menu's texts read on any track.
  b.Decoration(&menu, UiRect::Fill(), "ui/backdrop", {0.02f, 0.03f, 0.07f, 0.45f});

  // Top bar: settings, statistics, sound and help (the wallet sits at the right end).
  Bind(IconButton(b, "SettingsButton.OnClickSettingsButton", &menu, {-445, 860}, "icon/settings"),
       &SettingsButton::OnClickSettingsButton);
  Bind(IconButton(b, "PlayerStatsButton.OnClickPlayerStatsButton", &menu, {-295, 860}, "icon/stats"),
       &PlayerStatsButton::OnClickPlayerStatsButton);
  // The sound switch shows its state by its own picture, so the icon is the button's Image.
  b.Decoration(&menu, UiRect::Centered(-145, 860, 130, 130), "ui/button", kQuiet);
  GameObject& sound = b.Ui("SoundButton.TurnUpDownSound", &menu, UiRect::Centered(-145, 860, 90, 90));
  sound.AddComponent<Image>().sprite = b.SpriteNamed("icon/sound_on");
  auto& soundButton = sound.AddComponent<Button>();
  SoundButton& soundSwitch = Bind(soundButton, &SoundButton::TurnUpDownSound);
  soundSwitch.on = b.SpriteNamed("icon/sound_on");
  soundSwitch.off = b.SpriteNamed("icon/sound_off");
  Button& help = IconButton(b, "ContinueButton.ShowHowToPlay", &menu, {5, 860}, "icon/help");

  // Title.
  b.Decoration(&menu, UiRect::Centered(0, 610, 960, 330), "ui/glow", {0.18f, 0.56f, 0.95f, 0.35f});
  b.Text(&menu, UiRect::Centered(0, 640, 1000, 190), "LANEWISE", 170);
  b.Text(&menu, UiRect::Centered(0, 505, 900, 60), "TAP TO SWITCH LANES.", 44, kGold);

  // Play.
  Button& play = b.MakeButton("ContinueButton.OnClickContinueButton", &menu, UiRect::Centered(0, 300, 600, 190),
                              nullptr, "PLAY", "icon/play", kGo);
  s.play = &Bind(play, &ContinueButton::OnClickContinueButton);
  ContinueButton* tutorial = s.play;
  help.AddListener([tutorial] { tutorial->ShowHowToPlay(); });
  tutorial->clickSource = &b.MakeSource("ContinueButton.clickSource", "AS", &play.gameObject());
  tutorial->playSound = b.ClipAs("PlayMenu", "howto");

  // Bottom right, beside RATE: out of the way of a tap meant for anything else.
  if (b.options.canQuit)
    Bind(IconButton(b, "QuitButton.OnClickQuitButton", &menu, {445, -870}, "icon/close"),
         &QuitButton::OnClickQuitButton);
}

// In-game screen -------------------------------------------------------------------------------

void BuildInGameUI(Screens& s) {
  SceneBuilder& b = s.b;
  GameObject& screen = Layer(b, "UIManager.inGameUI", b.canvas);
  InGameUI& game = screen.AddComponent<InGameUI>();
  s.ui.inGameUI = &game;

  Bind(IconButton(b, "GameBackButton.OnClickBackButton", &screen, {-445, 860}, "icon/back",
                  {0.27f, 0.30f, 0.45f, 0.85f}),
       &GameBackButton::OnClickBackButton);

  // Anchored to the top edge: parked above it until a run slides it in.
  const UiRect scoreRect{{0.5f, 1.f}, {0.5f, 1.f}, {0.f, InGameUI::kScoreParkedY}, {460.f, 190.f}};
  game.score = &b.MakeLabel("InGameUI.score", &screen, scoreRect, "0", 170);

  b.Decoration(&screen, UiRect::Centered(375, 860, 270, 110), "ui/pill", {0.08f, 0.09f, 0.15f, 0.85f});
  b.Decoration(&screen, UiRect::Centered(285, 860, 80, 80), "icon/coin");
  game.runCoins = &b.MakeLabel("InGameUI.runCoins", &screen, UiRect::Centered(405, 860, 160, 90), "0", 60, kGold,
                               TextAlign::Left);
}

// How-to-play screen ---------------------------------------------------------------------------

// A card of the instructions: pictures on the left, a headline and a line of text beside them.
GameObject& InstructionCard(SceneBuilder& b, GameObject* parent, float y, const std::string& headline,
                            const std::string& line, Color headlineColor) {
  GameObject& card = b.Decoration(parent, UiRect::Centered(0, y, 940, 240), "ui/panel", kCard).gameObject();
  b.Text(&card, UiRect::Centered(110, 38, 660, 70), headline, 44, headlineColor, TextAlign::Left);
  b.Text(&card, UiRect::Centered(110, -38, 660, 50), line, 34, kMutedInk, TextAlign::Left);
  return card;
}

void BuildHowToPlay(Screens& s) {
  SceneBuilder& b = s.b;
  GameObject& screen = Layer(b, "ContinueButton.howToPlay", b.canvas);
  // Takes every press, so the menu below does not answer while it is open.
  auto& backing = screen.AddComponent<Image>();
  backing.sprite = b.SpriteNamed("ui/backdrop");
  backing.color = {0.03f, 0.04f, 0.08f, 1.f};
  s.play->howToPlay = &screen;

  b.Text(&screen, UiRect::Centered(0, 820, 1000, 120), "HOW TO PLAY", 96);

  // Steering: the screen split in two halves, one car each.
  GameObject& steer = b.Decoration(&screen, UiRect::Centered(0, 440, 940, 560), "ui/panel", kCard).gameObject();
  b.Decoration(&steer, UiRect::Centered(0, 60, 6, 360), "ui/button", {1.f, 1.f, 1.f, 0.3f});
  for (const float side : {-1.f, 1.f}) {
    const float x = 225.f * side;
    b.Decoration(&steer, UiRect::Centered(x, 60, 420, 360), "ui/panel", {0.18f, 0.56f, 0.95f, 0.22f});
    b.Text(&steer, UiRect::Centered(x, 200, 400, 56), side < 0 ? "LEFT HALF" : "RIGHT HALF", 40, kGold);
    b.Decoration(&steer, UiRect::Centered(x - 75.f, 30, 86, 160), side < 0 ? "car/1/1" : "car/1/2");
    b.Decoration(&steer, UiRect::Centered(x + 85.f, 40, 130, 130), "icon/tap");
  }
  b.Text(&steer, UiRect::Centered(0, -175, 880, 70), "TAP A HALF TO STEER ITS CAR", 46);
  b.Text(&steer, UiRect::Centered(0, -235, 880, 50), "Each tap moves that car to its other lane", 34, kMutedInk);

  GameObject& take = InstructionCard(b, &screen, 10, "CATCH FUEL AND COINS", "Letting one pass ends the run", kGo);
  b.Decoration(&take, UiRect::Centered(-395, 0, 90, 90), "obstacle/1/LET_GO");
  b.Decoration(&take, UiRect::Centered(-295, 0, 90, 90), "obstacle/1/COINS");
  GameObject& dodge = InstructionCard(b, &screen, -260, "DODGE THE BLOCKS", "Hitting one ends the run", kStop);
  b.Decoration(&dodge, UiRect::Centered(-340, 0, 130, 98), "obstacle/1/HOLDER");

  // The desktop's own controls, for a player at a keyboard or with a gamepad.
  GameObject& keys = b.Decoration(&screen, UiRect::Centered(0, -492, 940, 180), "ui/panel", kCard).gameObject();
  b.Text(&keys, UiRect::Centered(0, 50, 880, 54), "KEYS AND GAMEPAD", 38, kGold);
  b.Text(&keys, UiRect::Centered(0, -6, 920, 46), "\u2190 \u2192 or the shoulders steer \u00b7 Enter or A plays", 32);
  b.Text(&keys, UiRect::Centered(0, -54, 920, 46), "Esc, P or Start pauses \u00b7 Esc or B closes a popup", 32,
         kMutedInk);

  Button& go = b.MakeButton("ContinueButton.playButton", &screen, UiRect::Centered(0, -700, 600, 190), nullptr, "PLAY",
                            "icon/play", kGo);
  ContinueButton* tutorial = s.play;
  go.AddListener([tutorial] { tutorial->OnClickContinueButtonTutorialComplete(); });
  tutorial->playButton = &go.gameObject();
  Button& okay = b.MakeButton("ContinueButton.okayButton", &screen, UiRect::Centered(0, -700, 600, 190), nullptr,
                              "GOT IT", "icon/check", kAction);
  okay.AddListener([tutorial] { tutorial->ShowHowToPlay(); });
  tutorial->okayButton = &okay.gameObject();
}

// Popups ---------------------------------------------------------------------------------------

Label& Banner(SceneBuilder& b, const std::string& name, GameObject* parent, const std::string& text, Color color) {
  return b.MakeLabel(name, parent, UiRect::Centered(0, 455, 820, 80), text, 58, color);
}

// A number with its caption above it, on a dark card.
Label& Stat(SceneBuilder& b, const std::string& name, GameObject* parent, Vec2 at, const std::string& caption,
            const std::string& icon) {
  b.Decoration(parent, UiRect::Centered(at.x, at.y, 390, 170), "ui/panel", kCardDark);
  b.Decoration(parent, UiRect::Centered(at.x - 120, at.y + 42, 56, 56), icon);
  b.Text(parent, UiRect::Centered(at.x + 30, at.y + 42, 230, 50), caption, 36, kMutedInk, TextAlign::Left);
  return b.MakeLabel(name, parent, UiRect::Centered(at.x, at.y - 30, 350, 90), "0", 76);
}

void BuildGameOver(Screens& s, PopUp& popUps) {
  SceneBuilder& b = s.b;
  GameObject& parent = Layer(b, "GameOverParent", &popUps.gameObject());
  GameObject& card = Card(b, "GameOver", &parent, 900, 1300);
  GameOverPopUp& over = card.AddComponent<GameOverPopUp>();
  popUps.gameOverPopUp = &card;
  s.ui.inGameUI->gameOverPopUp = &card;

  b.Text(&card, UiRect::Centered(0, 555, 820, 100), "GAME OVER", 84);
  over.newHighScoreCheer = &Banner(b, "GameOverPopUp.newHighScoreCheer", &card, "NEW HIGH SCORE!", kGold);
  over.highScoreCheer = &Banner(b, "GameOverPopUp.highScoreCheer", &card, "NICE DRIVING!", kMutedInk);
  b.Text(&card, UiRect::Centered(0, 370, 600, 50), "SCORE", 40, kMutedInk);
  over.score = &b.MakeLabel("GameOverPopUp.score", &card, UiRect::Centered(0, 270, 700, 150), "0", 150);
  over.highScore = &Stat(b, "GameOverPopUp.highScore", &card, {-215, 95}, "BEST", "icon/trophy");
  over.runCoins = &Stat(b, "GameOverPopUp.runCoins", &card, {215, 95}, "COINS", "icon/coin");
  b.Decoration(&card, UiRect::Centered(0, -60, 600, 80), "ui/pill", kCardDark);
  b.Text(&card, UiRect::Centered(-120, -60, 300, 60), "BALANCE", 36, kMutedInk, TextAlign::Left);
  b.Decoration(&card, UiRect::Centered(90, -60, 54, 54), "icon/coin");
  over.totalCoins = &b.MakeLabel("GameOverPopUp.totalCoins", &card, UiRect::Centered(195, -60, 150, 64), "0", 46, kGold,
                                 TextAlign::Left);

  // The share button's press belongs to the score sharing.
  over.shareButton = &b.MakeButton("GameOverPopUp.shareButton", &card, UiRect::Centered(-200, -260, 360, 120), nullptr,
                                   "SHARE", "icon/share", kAction);

  Bind(b.MakeButton("HomeButton.OnClickHomeButton", &card, UiRect::Centered(-330, -545, 150, 110), nullptr, "",
                    "icon/home", kQuiet),
       &HomeButton::OnClickHomeButton);
  Bind(b.MakeButton("RestartButton.OnClickRestartButton", &card, UiRect::Centered(0, -545, 420, 110), nullptr, "RETRY",
                    "icon/restart", kGo),
       &RestartButton::OnClickRestartButton);
  GameOverPopUp* popup = &over;
  b.MakeButton(
      "GameOverPopUp.BackToMainMenu", &card, UiRect::Centered(330, -545, 150, 110),
      [popup] { popup->BackToMainMenu(); }, "", "icon/back", kQuiet);
}

// MUSIC and EFFECTS, each with its level between a step down and a step up, under the links.
void BuildSoundLevelRows(SceneBuilder& b, GameObject& card, SoundMarks& marks) {
  // On an object of its own, always shown: the saved levels apply from the first frame, not
  // once the popup first opens.
  SoundLevels& levels = b.Object("SoundLevels").AddComponent<SoundLevels>();
  levels.marks = &marks;
  struct Row {
    const char* caption;
    const char* down;
    const char* up;
    const char* level;
    void (SoundLevels::*stepDown)();
    void (SoundLevels::*stepUp)();
    Label* SoundLevels::*label;
    float y;
  };
  const Row rows[] = {
      {"MUSIC", "SoundLevels.MusicDown", "SoundLevels.MusicUp", "SoundLevels.musicLevel", &SoundLevels::MusicDown,
       &SoundLevels::MusicUp, &SoundLevels::musicLevel, -130.f},
      {"EFFECTS", "SoundLevels.EffectsDown", "SoundLevels.EffectsUp", "SoundLevels.effectsLevel",
       &SoundLevels::EffectsDown, &SoundLevels::EffectsUp, &SoundLevels::effectsLevel, -230.f},
  };
  SoundLevels* owner = &levels;
  for (const Row& row : rows) {
    b.Text(&card, UiRect::Centered(-200, row.y, 320, 80), row.caption, 40, {}, TextAlign::Left);
    Button& down = b.MakeButton(
        row.down, &card, UiRect::Centered(60, row.y, 100, 80), [owner, step = row.stepDown] { (owner->*step)(); }, "-",
        "", kQuiet);
    levels.*row.label = &b.MakeLabel(row.level, &card, UiRect::Centered(190, row.y, 150, 80), "100%", 40);
    Button& up = b.MakeButton(
        row.up, &card, UiRect::Centered(320, row.y, 100, 80), [owner, step = row.stepUp] { (owner->*step)(); }, "+", "",
        kQuiet);
    // A sign alone on a button reads only at a caption's size and more.
    for (Button* sign : {&down, &up})
      if (auto* caption = sign->gameObject().GetComponentInChildren<Label>()) caption->fontSize = 64;
  }
}

// A wide button with its icon at the left, as a row of the settings.
Button& SettingsRow(SceneBuilder& b, const std::string& name, GameObject* parent, const UiRect& rect,
                    const std::string& caption, const std::string& icon, Color color = kQuiet) {
  return b.MakeButton(name, parent, rect, nullptr, caption, icon, color);
}

void BuildSettings(Screens& s, PopUp& popUps) {
  SceneBuilder& b = s.b;
  GameObject& parent = Layer(b, "SettingsParent", &popUps.gameObject());
  GameObject& card = Card(b, "PopUp.settingsPopUp", &parent, 860, 1100);
  SettingsMenu& settings = card.AddComponent<SettingsMenu>();
  popUps.settingsPopUp = &card;
  SettingsMenu* menu = &settings;

  b.Decoration(&card, UiRect::Centered(-235, 465, 90, 90), "icon/settings", kMutedInk);
  b.Text(&card, UiRect::Centered(45, 465, 440, 100), "SETTINGS", 72);

  Button& sound = SettingsRow(b, "SettingsMenu.TurnUpDownSound", &card, UiRect::Centered(0, 330, 720, 140), "SOUND",
                              "icon/sound_on", kAction);
  sound.AddListener([menu] { menu->TurnUpDownSound(); });
  // Over the speaker of the row's icon (placed as the button maker places it).
  Image& cross = b.MakeImage("SettingsMenu.soundCross", &sound.gameObject(),
                             {{0.f, 0.5f}, {0.f, 0.5f}, {140.f * 0.55f + 22.f, -18.f}, {56.f, 56.f}}, "icon/cross",
                             kStop);
  cross.raycastTarget = false;
  settings.soundCross = &cross.gameObject();
  // Both switches show the one volume: each brings the other's mark along.
  SoundMarks& marks = b.Object("SoundMarks").AddComponent<SoundMarks>();
  marks.cross = &cross.gameObject();
  if (GameObject* icon = b.scene.FindAny("SoundButton.TurnUpDownSound")) marks.icon = icon->GetComponent<Image>();
  marks.on = b.SpriteNamed("icon/sound_on");
  marks.off = b.SpriteNamed("icon/sound_off");

  b.Text(&card, UiRect::Centered(0, 225, 720, 50), "FOLLOW US", 36, kMutedInk);
  struct Link {
    const char* name;
    const char* caption;
    const char* icon;
    void (SettingsMenu::*open)();
    Vec2 at;
  };
  const Link links[] = {
      {"SettingsMenu.OpenSocialPage", "FACEBOOK", "icon/person", &SettingsMenu::OpenSocialPage, {-185, 130}},
      {"SettingsMenu.OpenNewsFeed", "TWITTER", "icon/globe", &SettingsMenu::OpenNewsFeed, {185, 130}},
      {"SettingsMenu.OpenContact", "CONTACT", "icon/help", &SettingsMenu::OpenContact, {-185, -15}},
      {"SettingsMenu.RateTheGame", "RATE US", "icon/star", &SettingsMenu::RateTheGame, {185, -15}},
  };
  for (const Link& link : links) {
    Button& button = SettingsRow(b, link.name, &card, UiRect::Centered(link.at.x, link.at.y, 350, 125), link.caption,
                                 link.icon);
    // Half-width buttons leave their captions little room: FACEBOOK on one line, as wide as it is.
    if (auto* caption = button.gameObject().GetComponentInChildren<Label>()) caption->fontSize = kLinkCaption;
    button.AddListener([menu, open = link.open] { (menu->*open)(); });
  }
  BuildSoundLevelRows(b, card, marks);
  b.Text(&card, UiRect::Centered(0, -505, 720, 50), "Tap outside to close", 32, kMutedInk);
}

void BuildStats(Screens& s, PopUp& popUps) {
  SceneBuilder& b = s.b;
  GameObject& parent = Layer(b, "StatsParent", &popUps.gameObject());
  GameObject& card = Card(b, "PopUp.playerStatsPopUp", &parent, 900, 1500);
  popUps.playerStatsPopUp = &card;
  b.Decoration(&card, UiRect::Centered(-265, 655, 90, 90), "icon/stats", kGold);
  b.Text(&card, UiRect::Centered(45, 655, 500, 100), "STATISTICS", 72);
  b.Text(&card, UiRect::Centered(0, -705, 720, 50), "Tap outside to close", 32, kMutedInk);
}

void BuildPopUps(Screens& s) {
  SceneBuilder& b = s.b;
  GameObject& holder = Layer(b, "UIManager.popUps", b.canvas);
  PopUp& popUps = holder.AddComponent<PopUp>();
  s.ui.popUps = &popUps;
  // The backdrop lies below the popups' parents and takes the presses around an open popup.
  Image& backdrop = b.MakeImage("UIManager.panel", &holder, UiRect::Fill(), "ui/backdrop", kBackdrop);
  s.ui.panel = &backdrop.gameObject();
  if (auto* input = b.registry->GetComponent<PlayerInputManager>()) input->roadBackdrop = s.ui.panel;
  BuildGameOver(s, popUps);
  BuildSettings(s, popUps);
  BuildStats(s, popUps);
}

}  // namespace

void WireSoundLevels(SceneBuilder& b) {
  GameObject* holder = b.scene.FindAny("SoundLevels");
  SoundLevels* levels = holder ? holder->GetComponent<SoundLevels>() : nullptr;
  if (!levels) return;
  auto source = [&b](const char* name) -> AudioSource* {
    GameObject* object = b.scene.FindAny(name);
    return object ? object->GetComponent<AudioSource>() : nullptr;
  };
  levels->music = source("AudioManager.musicSource");
  levels->effects = {source("AudioManager.soundSource"), source("Garage.audio"), source("ContinueButton.clickSource")};
}

void BuildScreens(SceneBuilder& b) {
  UIManager* ui = b.registry ? b.registry->GetComponent<UIManager>() : nullptr;
  if (!ui) return;
  Screens s{b, *ui};
  BuildMainMenu(s);
  BuildInGameUI(s);
  BuildHowToPlay(s);
  BuildPopUps(s);

  // The menu state shows the main menu 0.3 s after the first frame; everything else waits for
  // the player.
  PopUp& popUps = *ui->popUps;
  for (GameObject* hidden :
       {&ui->mainMenu->gameObject(), &ui->inGameUI->gameObject(), ui->panel, popUps.gameOverPopUp, popUps.settingsPopUp,
        popUps.playerStatsPopUp, popUps.gameOverPopUp->parent(), popUps.settingsPopUp->parent(),
        popUps.playerStatsPopUp->parent(), s.play->howToPlay, s.play->okayButton})
    hidden->SetActive(false);
  if (auto* settings = popUps.settingsPopUp->GetComponent<SettingsMenu>()) settings->soundCross->SetActive(false);
}

}  // namespace lw
