/*
 * Builds the note's panel and label once; Show then fills and reveals them, and Tick hides them
 * once the game clock reaches the stored deadline.
 */
#include "backends/local/local_notices.h"

#include "backends/local/local_ui.h"
#include "platform/log.h"

namespace lw::local {

LocalNotices::LocalNotices(Scene& scene) : scene_(scene) {
  GameObject& root = OverlayRoot(scene, "LocalNotices.note");
  auto& panel = Panel(scene, "", root, 0.f, 690.f, 980.f, 130.f, "ui/pill", {0.08f, 0.1f, 0.16f, 0.94f});
  panel.raycastTarget = false;
  text_ = &Text(scene, "LocalNotices.text", root, 0.f, 690.f, 920.f, 100.f, "", 36.f);
  note_ = &root;
}

// A new note replaces the one showing and restarts the time: shown at 10.0 and again at 11.5, it
// ends at 14.5.
void LocalNotices::Show(const std::string& text) {
  text_->text = text;
  note_->SetActive(true);
  until_ = scene_.clock().exactTime() + kSeconds;
  Log::Info("Notice: " + text);
}

void LocalNotices::Tick() {
  if (note_->activeSelf() && scene_.clock().exactTime() + 1e-9 >= until_) note_->SetActive(false);
}

bool LocalNotices::shown() const { return note_->activeSelf(); }
const std::string& LocalNotices::text() const { return text_->text; }

}  // namespace lw::local
