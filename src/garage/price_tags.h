// Makes a price the player cannot pay look it: the buy control of a pack or track whose price is
// above the coin balance is greyed, and it takes its colour back as soon as the balance allows.
// The control still answers a press (the garage then shows its "no money" popup), so only the
// look changes. Follows the saved balance every frame while its panel is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace lw {

class Image;
class Label;

class PriceTags : public Component {
 public:
  // The grey of a price out of reach, and the ink of its caption.
  static constexpr Color kOutOfReach{0.30f, 0.32f, 0.38f, 1.f};
  static constexpr Color kOutOfReachInk{0.62f, 0.64f, 0.70f, 1.f};

  struct Tag {
    Image* background;  // non-owning
    Label* caption;     // non-owning; may be null
    std::int32_t price;
    Color colour;  // the control's own colour, shown while the price is within reach
  };
  std::vector<Tag> tags;

  bool affordable(const Tag& tag) const;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace lw
