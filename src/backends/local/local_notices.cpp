#include "backends/local/local_notices.h"

#include "platform/log.h"

namespace lw::local {

LocalNotices::LocalNotices(Scene& scene)
    : note_(scene, "LocalNotices.note", "LocalNotices.text",
            {.y = 690.f, .width = 980.f, .height = 130.f, .opacity = 0.94f}, kSeconds) {}

void LocalNotices::Show(const std::string& text) {
  note_.Show(text);
  log::Info("Notice: " + text);
}

}  // namespace lw::local
