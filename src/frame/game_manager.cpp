/*
 * Drives the game through one current state, which gets its per-frame step from here. A switch
 * finds the next state by key among the components in the object tree, so the pointer held here
 * owns nothing. The capture on Space runs before the state's step and takes its name from the
 * scene clock.
 */
#include "frame/game_manager.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/file_io.h"
#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/notices.h"
#include "platform/scene.h"
#include "platform/screen_capture.h"

namespace lw {

namespace {
// An object's own components come before its children, and an inactive object hides its whole
// subtree.
GameState* FindStateIn(const GameObject& object, const void* key) {
  if (!object.activeInHierarchy()) return nullptr;
  for (const auto& component : object.components())
    if (auto* state = dynamic_cast<GameState*>(component.get()); state && state->Key() == key) return state;
  for (const GameObject* child : object.children())
    if (GameState* state = FindStateIn(*child, key)) return state;
  return nullptr;
}
}  // namespace

GameState* GameManager::FindState(const void* key) const { return FindStateIn(gameObject(), key); }

void GameManager::SetStateTo(GameState* next, bool gameOverRequest) {
  // A second request for the game-over state while it is current (two run-ending contacts in
  // one frame, or a car steered into a frozen block) would count the run twice: ignore it.
  if (gameOverRequest && next && currentState_ && currentState_->Key() == &kStateKey<GameOverState>) return;
  // The old state is still current during its leave step; the new one already is during its enter
  // step. A null `next` leaves no state to update.
  if (currentState_) currentState_->OnDeactivate();
  currentState_ = next;
  if (currentState_) currentState_->OnActivate();
}

void GameManager::Start() { SetState<MenuState>(); }

void GameManager::Update() {
  if (scene().input().KeyDown(Key::Space)) SaveCapture();
  if (currentState_) currentState_->OnUpdate();
}

std::string GameManager::CaptureFileName(std::int64_t clockStartedAt, float gameTime) {
  // Negative game time counts as 0 and fractions are dropped: 2.9 s adds 2.
  const auto at = static_cast<std::time_t>(clockStartedAt + static_cast<std::int64_t>(std::max(0.f, gameTime)));
  std::tm local{};
  localtime_r(&at, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text) + ".png";
}

void GameManager::SaveCapture() {
  const Services& services = scene().services();
  ScreenCapture* capture = services.capture;
  std::optional<RgbImage> image;
  if (capture) image = capture->Capture();
  if (!image) {
    log::Error("Screen capture is not available: no picture is drawn in this mode");
    return;
  }
  const std::string wished = JoinPath(services.captureFolder,
                                      CaptureFileName(services.clockStartedAt, scene().clock().time()));
  // The callback holds the two service pointers, not this component, and reports the name it is
  // handed, which can differ from `wished`.
  capture->Keep(std::move(*image), wished, [capture, notices = services.notices](const std::string& file) {
    capture->HandOver(file);
    if (notices) notices->Show("Capture saved: " + std::filesystem::path(file).filename().string());
  });
}

}  // namespace lw
