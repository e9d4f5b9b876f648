// The saved-game notice: a card over everything else (it is made last), shown only when the
// session has something to tell about the save. Its backdrop takes the presses, so the menu
// behind waits until the player has read it. Beside it, the menu's mark that stays while nothing
// is saved.
#include "platform/game_object.h"
#include "platform/ui.h"
#include "scene/builders.h"
#include "scene/scene_builder.h"
#include "screens/not_saving_mark.h"
#include "screens/save_notice_card.h"

namespace lw {

namespace {

// Under the menu's top bar, clear of its buttons and of the title.
void BuildNotSavingMark(SceneBuilder& b) {
  GameObject* menu = b.scene.FindAny("UIManager.mainMenu");
  if (!menu) return;
  GameObject& holder = b.Ui("NotSavingMark", menu, UiRect::Centered(-290, 762, 480, 64));
  auto& mark = holder.AddComponent<NotSavingMark>();
  mark.mark = &b.MakeLabel("NotSavingMark.mark", &holder, UiRect::Fill(), "NOT SAVING", 36, {1.f, 0.45f, 0.40f, 1.f},
                           TextAlign::Left)
                   .gameObject();
  mark.mark->SetActive(!b.scene.prefs().Saving());
  // Left out of the console's dump, whose recorded states would all change with it.
  holder.listed = false;
  mark.mark->listed = false;
}

}  // namespace

void BuildSaveNotice(SceneBuilder& b) {
  BuildNotSavingMark(b);
  const SaveNotice& notice = b.options.saveNotice;
  if (notice.empty()) return;
  GameObject& root = b.Ui("SaveNoticeCard", b.canvas, UiRect::Fill());
  auto& card = root.AddComponent<SaveNoticeCard>();
  b.Decoration(&root, UiRect::Fill(), "ui/backdrop", {0.f, 0.f, 0.f, 0.7f}).raycastTarget = true;
  GameObject& panel = b.Ui("SaveNoticeCard.panel", &root, UiRect::Centered(0, 0, 960, 1180));
  auto& background = panel.AddComponent<Image>();
  background.sprite = b.SpriteNamed("ui/panel");
  background.color = {0.13f, 0.15f, 0.24f, 1.f};
  card.title = &b.MakeLabel("SaveNoticeCard.title", &panel, UiRect::Centered(0, 450, 860, 170), "", 52,
                            {1.f, 0.80f, 0.24f, 1.f});
  card.body = &b.MakeLabel("SaveNoticeCard.body", &panel, UiRect::Centered(0, 10, 860, 700), "", 38,
                           {0.90f, 0.92f, 0.97f, 1.f}, TextAlign::Left);
  // What fits on a line of 860 units: the font's glyphs average about 0.62 of its size, less in a
  // path ('/', '.', 'l'); a margin for wide letters.
  card.titleLineChars = 24;
  card.bodyLineChars = 32;
  Button& ok = b.MakeButton("SaveNoticeCard.OnClickDismiss", &panel, UiRect::Centered(0, -460, 420, 150), nullptr, "OK",
                            "", {0.18f, 0.56f, 0.95f, 1.f});
  ok.AddListener([&card] { card.OnClickDismiss(); });
  card.Show(notice);
}

}  // namespace lw
