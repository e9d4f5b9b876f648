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

  static GameManager* Game() { return _gameManager; }
  static UIManager* UI() { return _uiManager; }
  static DifficultyManager* Difficulty() { return _difficultyManager; }
  static AudioManager* Audio() { return _audioManager; }
  static ScoreManager* Score() { return _scoreManager; }
  static PlayerInputManager* Input() { return _inputManager; }
  static AnalyticsManager* Anal() { return _analyticManager; }
  static CameraManager* Cam() { return _cameraManager; }
  static SpawnManager* Spawner() { return _spawnManager; }

 private:
  static inline thread_local GameManager* _gameManager = nullptr;
  static inline thread_local UIManager* _uiManager = nullptr;
  static inline thread_local DifficultyManager* _difficultyManager = nullptr;
  static inline thread_local AudioManager* _audioManager = nullptr;
  static inline thread_local ScoreManager* _scoreManager = nullptr;
  static inline thread_local PlayerInputManager* _inputManager = nullptr;
  static inline thread_local AnalyticsManager* _analyticManager = nullptr;
  static inline thread_local CameraManager* _cameraManager = nullptr;
  static inline thread_local SpawnManager* _spawnManager = nullptr;
  static inline thread_local const Managers* filledBy_ = nullptr;
};

}  // namespace lw
