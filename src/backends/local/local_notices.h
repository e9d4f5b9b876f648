// The notes of a desktop session: one line on a dark pill near the top of the screen, shown for
// a few seconds of game time (so a paused game keeps it), over everything and letting presses
// through. Each note is also written to the log, where the console's dump shows it.
#pragma once

#include <string>

#include "backends/local/timed_note.h"
#include "platform/notices.h"
#include "platform/scene.h"

namespace lw::local {

class LocalNotices final : public Notices {
 public:
  static constexpr double kSeconds = 3.0;

  // `scene` is non-owning and must outlive the notes.
  explicit LocalNotices(Scene& scene);

  void Show(const std::string& text) override;
  // Once a frame: hides the note when its time is up.
  void Tick() { note_.Tick(); }

  bool shown() const { return note_.shown(); }
  const std::string& text() const { return note_.text(); }

 private:
  TimedNote note_;
};

}  // namespace lw::local
