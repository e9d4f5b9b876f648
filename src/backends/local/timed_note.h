// A note over the game on a desktop: a line of text on a dark pill, shown for a few seconds of
// game time (so a paused game keeps it), over everything and letting presses through. Showing
// another note in the meantime replaces the text and starts its time again.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace lw::local {

class TimedNote {
 public:
  // Where the pill lies (its centre's height from the canvas centre, and its size) and how opaque
  // it is; the text fills it but for a margin.
  struct Look {
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    float opacity = 1.f;
  };

  // `scene` is non-owning and must outlive the note; `name` and `textName` name its root and its
  // text for the console.
  TimedNote(Scene& scene, const std::string& name, const std::string& textName, Look look, double seconds);

  void Show(const std::string& text);
  // Once a frame: hides the note when its time is up.
  void Tick();

  bool shown() const;
  const std::string& text() const;

 private:
  Scene& scene_;
  double seconds_;
  GameObject* root_ = nullptr;
  Label* text_ = nullptr;
  double until_ = 0.0;
};

}  // namespace lw::local
