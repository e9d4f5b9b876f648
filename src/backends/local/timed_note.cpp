/*
 * Builds a hidden pill with its label once, then only swaps the text, toggles the root and
 * compares the scene's clock with a stored end time.
 */
#include "backends/local/timed_note.h"

#include "backends/local/local_ui.h"

namespace lw::local {

TimedNote::TimedNote(Scene& scene, const std::string& name, const std::string& textName, Look look, double seconds)
    : scene_(scene), seconds_(seconds) {
  GameObject& root = OverlayRoot(scene, name);
  auto& panel = Panel(scene, "", root, 0.f, look.y, look.width, look.height, "ui/pill",
                      {0.08f, 0.1f, 0.16f, look.opacity});
  panel.raycastTarget = false;
  text_ = &Text(scene, textName, root, 0.f, look.y, look.width - 60.f, look.height - 30.f, "", 36.f);
  root_ = &root;
}

void TimedNote::Show(const std::string& text) {
  text_->text = text;
  root_->SetActive(true);
  until_ = scene_.clock().exactTime() + seconds_;
}

void TimedNote::Tick() {
  // The tolerance absorbs rounding in the sum: shown at 10.0 for 2.5 seconds, the note also hides
  // when the clock reads 12.4999999999. Without it the note would stay one frame longer.
  if (root_->activeSelf() && scene_.clock().exactTime() + 1e-9 >= until_) root_->SetActive(false);
}

bool TimedNote::shown() const { return root_->activeSelf(); }
const std::string& TimedNote::text() const { return text_->text; }

}  // namespace lw::local
