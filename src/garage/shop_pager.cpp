/*
 * Both step buttons go through ShowPage, which wraps the index, switches the page objects and
 * rewrites the label.
 */
#include "garage/shop_pager.h"

#include <string>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace lw {

void ShopPager::ShowPage(int index) {
  if (pages.empty()) return;
  const int count = static_cast<int>(pages.size());
  // The added count handles negative steps: with 3 pages, -1 % 3 is -1, and (-1 + 3) % 3 gives 2.
  page_ = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i)
    if (pages[static_cast<std::size_t>(i)]) pages[static_cast<std::size_t>(i)]->SetActive(i == page_);
  if (pageLabel) pageLabel->text = std::to_string(page_ + 1) + " / " + std::to_string(count);
}

void ShopPager::NextPage() { ShowPage(page_ + 1); }
void ShopPager::PrevPage() { ShowPage(page_ - 1); }

}  // namespace lw
