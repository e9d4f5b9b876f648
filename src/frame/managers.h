// The registry: the one component through which every other component reaches the nine
// managers. It fills its class-wide slots when it is created (Awake), from the managers on its
// own object, before any other component of the scene wakes. The slots are the one global of the
// game, by design; they are cleared when the registry goes, so a test's next scene starts clean.
// They are per thread: a scene lives on the thread that made it, so that several threads (the
// server's verification workers) can each play a scene of their own at once.
// Declared here, at the bottom of the game folders, so that every folder reaches the managers
// through it; filled in flow/managers.cpp, the one folder above all nine managers' classes.
#pragma once

#include "platform/component.h"

namespace lw {

class GameManager;
class UIManager;
class DifficultyManager;
class AudioManager;
class ScoreManager;
class PlayerInputManager;
class AnalyticsManager;
class CameraManager;
class SpawnManager;

class Managers : public Component {
 public:
  ~Managers() override;
  void Awake() override;

  static GameManager* Game() { return game_; }
  static UIManager* UI() { return ui_; }
  static DifficultyManager* Difficulty() { return difficulty_; }
  static AudioManager* Audio() { return audio_; }
  static ScoreManager* Score() { return score_; }
  static PlayerInputManager* Input() { return input_; }
  static AnalyticsManager* Analytics() { return analytics_; }
  static CameraManager* Cameras() { return cameras_; }
  static SpawnManager* Spawner() { return spawner_; }

 private:
  static inline thread_local GameManager* game_ = nullptr;
  static inline thread_local UIManager* ui_ = nullptr;
  static inline thread_local DifficultyManager* difficulty_ = nullptr;
  static inline thread_local AudioManager* audio_ = nullptr;
  static inline thread_local ScoreManager* score_ = nullptr;
  static inline thread_local PlayerInputManager* input_ = nullptr;
  static inline thread_local AnalyticsManager* analytics_ = nullptr;
  static inline thread_local CameraManager* cameras_ = nullptr;
  static inline thread_local SpawnManager* spawner_ = nullptr;
  static inline thread_local const Managers* filledBy_ = nullptr;
};

}  // namespace lw
