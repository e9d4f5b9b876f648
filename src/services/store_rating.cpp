/*
 * Opens the store page through the scene's URL opener; without one, nothing happens.
 */
#include "services/store_rating.h"

#include "frame/constants.h"
#include "platform/scene.h"
#include "platform/url_opener.h"

namespace lw {

void StoreRating::RateUs() {
  if (UrlOpener* urls = scene().services().urls) urls->Open(Constants::kStorePageUrl);
}

}  // namespace lw
