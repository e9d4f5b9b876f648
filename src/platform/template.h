// A template: a named recipe that builds an object's components and fields. Scene::Instantiate
// creates a fresh object, runs the recipe, places it and wakes it up.
#pragma once

#include <functional>
#include <string>

namespace lw {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace lw
