// The one scene: owns every object, runs the frame, and holds the engine services the
// components use (clock, random source, input of the frame, saved integers, audio, assets,
// outside services).
//
// One frame (RunFrame):
//  1. the input of this frame is taken;
//  2. Start of components that have not started;
//  3. Update of every enabled component on a shown object, then button and toggle presses;
//  4. routines whose wait has ended resume;
//  5. tweens advance;
//  6. contacts that began are reported;
//  7. the picture is drawn, when a draw hook is set;
//  8. end-of-frame routines resume;
//  9. objects marked for destruction go;
// 10. the store commits what the frame wrote.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_bank.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/contacts.h"
#include "platform/draw_lists.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/input_state.h"
#include "platform/key_value_store.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/template.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace lw {

class Camera;

class Scene {
 public:
  // `prefs` and `assets` are non-owning and must outlive the scene.
  Scene(KeyValueStore& prefs, const AssetBank& assets, std::uint32_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // Creates a shown object (under `parent`, or at the root). Its components wake when Awaken
  // runs on it, or at once when the scene is already awake.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Wakes every object made so far: Awake of all components (those on `first` before all
  // others), then OnEnable of the shown ones. Called once by the scene assembly.
  void AwakeAll(GameObject* first = nullptr);
  bool awake() const { return awake_; }

  // Runs the template on a fresh object at `position` (world), below `parent`.
  GameObject* Instantiate(const Template& recipe, Vec3 position, GameObject* parent = nullptr);
  // Marks the object and everything below it; they go at the end of the frame.
  void Destroy(GameObject& object);

  // Look-ups. Find and FindObjectOfType see shown objects only; FindAny sees every live object.
  GameObject* Find(std::string_view name) const;
  GameObject* FindAny(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& object : objects_)
      if (!object->destroyed() && object->activeInHierarchy())
        if (auto* t = object->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // What a picture draws, kept as the scene changes (see draw_lists.h).
  const DrawLists& drawLists() const { return drawLists_; }

  void RunFrame(const InputState& input);
  // A paused scene's frames take input, update only the components that update while paused,
  // answer presses, draw, destroy and commit; the clock, routines, tweens and contacts stand
  // still, so the game resumes exactly where it stopped. Takes effect from the next frame.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // Step 7; set by whoever draws (the window every refresh; headless only on request).
  std::function<void()> drawHook;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  // The seed the scene was created with.
  std::uint32_t seed() const { return seed_; }
  const InputState& input() const { return input_; }
  // The screen the frames are for, given between frames too: a window resized while its game
  // stands still shows the new size at once. A frame's input carries the size as well.
  void SetScreenSize(int width, int height);
  // Raised when SetScreenSize or a frame's input brings another size than the last.
  Event<> screenResized;
  KeyValueStore& prefs() { return prefs_; }
  const KeyValueStore& prefs() const { return prefs_; }
  const AssetBank& assets() const { return assets_; }
  // Assets the scene itself adds (clips renamed after the fields that play them); they live as
  // long as the scene.
  AssetBank& localAssets() { return localAssets_; }
  AudioSystem& audio() { return audio_; }
  const AudioSystem& audio() const { return audio_; }
  TweenSystem& tweens() { return tweens_; }
  Scheduler& scheduler() { return scheduler_; }
  UiEvents& uiEvents() { return uiEvents_; }
  const UiEvents& uiEvents() const { return uiEvents_; }
  Services& services() { return services_; }
  // Which layers of boxes may touch (the scene assembly sets it up).
  ContactSystem& contacts() { return contacts_; }
  // The camera the world is drawn through (set by the scene assembly); may be null.
  Camera* mainCamera = nullptr;

 private:
  friend class GameObject;
  GameObject& CreateAsleep(std::string name, GameObject* parent);
  void Register(Component& component);
  void WakeComponent(Component& component);
  void DestroyMarked();
  void RunPausedFrame(const InputState& input);
  void TakeInput(const InputState& input);

  KeyValueStore& prefs_;
  const AssetBank& assets_;
  AssetBank localAssets_;
  Clock clock_;
  bool paused_ = false;
  std::uint32_t seed_;
  Random random_;
  InputState input_;
  AudioSystem audio_;
  Scheduler scheduler_;
  TweenSystem tweens_;
  ContactSystem contacts_;
  UiEvents uiEvents_;
  Services services_;
  bool awake_ = false;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, so by id
  DrawLists drawLists_{objects_};
  // Marked for destruction in this frame (still in objects_ until its end).
  std::vector<GameObject*> marked_;
  // Only the components with work in a frame, in creation order: those that still wait for
  // their first frame (and have a Start or an Update), and those that have an Update.
  std::vector<Component*> starting_;
  std::vector<Component*> updating_;
  // SetActive's stack of shown states before a change (kept, so showing allocates nothing).
  std::vector<std::pair<GameObject*, bool>> shownBefore_;
};

}  // namespace lw
