// Pages through the skin shop's packs: one page shown at a time, the buttons step forward and
// back and wrap around at the ends. The page objects belong to the scene (non-owning pointers).
#pragma once

#include <vector>

#include "platform/component.h"

namespace lw {

class GameObject;
class Label;

class ShopPager : public Component {
 public:
  std::vector<GameObject*> pages;
  // "1 / 3"; may be null.
  Label* pageLabel = nullptr;

  void NextPage();
  void PrevPage();
  void ShowPage(int index);
  int page() const { return page_; }

 private:
  int page_ = 0;
};

}  // namespace lw
