#include "frame/pref_keys.h"
#include "garage/my_script.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scoring/stats_ui.h"

namespace lw {

namespace {
// Shown becomes hidden and hidden becomes shown; the object's own flag decides, not its parents'.
void Flip(GameObject* panel) {
  if (panel) panel->SetActive(!panel->activeSelf());
}
}  // namespace

void MyScript::WriteWalletLabels() {
  // The balance is never cached: each label reads it anew.
  for (Label* label : {Money, MoneyMain, MoneyMainest, TrackMoney})
    if (label) label->text = std::to_string(scene().prefs().GetInt(keys::Coins));
}

void MyScript::SetMoney() {
  WriteWalletLabels();
  // The page is there to find only while it is shown; it fills itself whenever it is shown.
  if (auto* stats = scene().FindObjectOfType<StatsUI>()) stats->RefreshText();
}

void MyScript::OpenShop() {
  Flip(shop);
  if (Money) Money->text = std::to_string(scene().prefs().GetInt(keys::Coins));
}

void MyScript::OpenPShop() { Flip(ParentShop); }
void MyScript::OpenTracks() { Flip(TrackPanel); }
void MyScript::OpenOptions() { Flip(MoreOptions); }

void MyScript::CloseNoMoney() {
  if (NoMoney) NoMoney->SetActive(false);
}

void MyScript::ClosepBUYITNOW() {
  if (BuyItNow) BuyItNow->SetActive(false);
}

void MyScript::Purchase(std::int32_t price, const std::string& key, const std::vector<Button*>& marks, int markIndex,
                        const char* event) {
  KeyValueStore& prefs = scene().prefs();
  // An item bought once is never sold again: the owned mark covers its buy control, and charging
  // twice would take a player's coins for nothing.
  if (prefs.GetInt(key) == 1) return;
  if (prefs.GetInt(keys::Coins) < price) {
    if (NoMoney) NoMoney->SetActive(true);
    return;
  }
  prefs.SetInt(keys::Coins, prefs.GetInt(keys::Coins) - price);
  prefs.SetInt(key, 1);
  SetMoney();
  if (markIndex >= 0 && static_cast<std::size_t>(markIndex) < marks.size() &&
      marks[static_cast<std::size_t>(markIndex)])
    marks[static_cast<std::size_t>(markIndex)]->gameObject().SetActive(true);
  if (Audio && BuySound) Audio->PlayOneShot(*BuySound, 1.f);
  if (CounterAnalytics* counters = scene().services().counters) counters->LogEvent(event, "Owned", 1);
}

}  // namespace lw
