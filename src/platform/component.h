// The base of every behaviour in the scene.
//
// When is what called (all on the main thread, by the Scene):
// - Awake: once, when its object is created (for the assembled scene, the registry's first);
// - OnEnable / OnDisable: each time its object becomes shown / stops being shown in the
//   hierarchy (OnEnable also at creation when shown), for enabled components;
// - Start: at step 2 of the first frame after creation in which the object is shown;
// - Update: every frame while enabled and shown;
// - OnContactBegin: once when one of its object's colliders starts to overlap another object's,
//   whether or not the component is enabled.
// A component owns its routines: they die with it, and StopAllCoroutines ends them.
#pragma once

#include <cstdint>

#include "platform/routine.h"

namespace lw {

class GameObject;
class Scene;

// What a component is to the engine's own bookkeeping (the drawing, the contacts), fixed by its
// class when it is added, so nobody has to ask each component with a cast every frame.
enum class ComponentKind : std::uint8_t {
  Other,
  SpriteRenderer,
  ParticleSystem,
  RectTransform,
  Image,
  Label,
  Button,
  Toggle,
  BoxCollider,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  bool enabled = true;
  // Also updated in the frames of a paused scene (the few components that end a pause).
  bool updatesWhilePaused = false;

  GameObject& gameObject() const { return *gameObject_; }
  ComponentKind kind() const { return kind_; }
  Scene& scene() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnContactBegin(GameObject& /*other*/) {}

  // Runs the routine at once up to its first wait, then hands it to the scene's scheduler.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Scene;
  friend class DrawLists;
  GameObject* gameObject_ = nullptr;
  ComponentKind kind_ = ComponentKind::Other;
  std::uint32_t order_ = 0;  // place among its object's components
  bool awake_ = false;
  bool started_ = false;
  bool hasStart_ = false;
  bool hasUpdate_ = false;
  bool collider_ = false;     // a BoxCollider, whatever else it is
  bool hadRoutines_ = false;  // StopAllCoroutines has nothing to do for the others
};

}  // namespace lw
