/*
 * Passes one fixed address to the scene's URL opener; without an opener the press does nothing.
 */
#include "services/rate_google_play.h"

#include "frame/constants.h"
#include "platform/scene.h"
#include "platform/url_opener.h"

namespace lw {

void RateGooglePlay::RateUs() {
  if (UrlOpener* urls = scene().services().urls) urls->Open(Constants::ASSETSTORE_URL);
}

}  // namespace lw
