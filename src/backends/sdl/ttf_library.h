// SDL2_ttf's start-up and shut-down, counted, so that the window and a headless capture can
// each hold it.
#pragma once

namespace lw::sdl {

class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The font the game's texts are drawn with: the copy installed beside the game, else the one
// found when the game was built.
const char* FontFile();

}  // namespace lw::sdl
