#include "frame/pref_keys.h"
#include "garage/garage.h"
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

void Garage::WriteCoinLabels() {
  // The balance is never cached: each label reads it anew.
  for (Label* label : {skinShopCoins, menuCoins, garageCoins, trackShopCoins})
    if (label) label->text = std::to_string(scene().prefs().GetInt(keys::kCoins));
}

void Garage::RefreshCoins() {
  WriteCoinLabels();
  // The page is there to find only while it is shown; it fills itself whenever it is shown.
  if (auto* stats = scene().FindObjectOfType<StatsUI>()) stats->RefreshText();
}

void Garage::ToggleSkinShop() {
  Flip(skinShop);
  if (skinShopCoins) skinShopCoins->text = std::to_string(scene().prefs().GetInt(keys::kCoins));
}

void Garage::ToggleGarage() { Flip(garagePanel); }
void Garage::ToggleTrackShop() { Flip(trackShop); }
void Garage::ToggleMorePanel() { Flip(morePanel); }

void Garage::CloseNotEnoughCoins() {
  if (notEnoughCoins) notEnoughCoins->SetActive(false);
}

void Garage::ClosePackLocked() {
  if (packLocked) packLocked->SetActive(false);
}

void Garage::Purchase(std::int32_t price, const std::string& key, const std::vector<Button*>& marks, int markIndex,
                      const char* event) {
  KeyValueStore& prefs = scene().prefs();
  // An item bought once is never sold again: the owned mark covers its buy control, and charging
  // twice would take a player's coins for nothing.
  if (prefs.GetInt(key) == 1) return;
  if (prefs.GetInt(keys::kCoins) < price) {
    if (notEnoughCoins) notEnoughCoins->SetActive(true);
    return;
  }
  prefs.SetInt(keys::kCoins, prefs.GetInt(keys::kCoins) - price);
  prefs.SetInt(key, 1);
  RefreshCoins();
  if (markIndex >= 0 && static_cast<std::size_t>(markIndex) < marks.size() &&
      marks[static_cast<std::size_t>(markIndex)])
    marks[static_cast<std::size_t>(markIndex)]->gameObject().SetActive(true);
  if (audio && buySound) audio->PlayOneShot(*buySound, 1.f);
  if (CounterAnalytics* counters = scene().services().counters) counters->LogEvent(event, "Owned", 1);
}

}  // namespace lw
