/*
 * Names share results as string literals.
 */
#include "platform/share_sheet.h"

namespace lw {

const char* ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Undetermined:
      return "Undetermined";
    case ShareResult::Shared:
      return "Shared";
    case ShareResult::NotShared:
      return "NotShared";
  }
  // Reached only by a value cast from outside the three enumerators.
  return "Undetermined";
}

}  // namespace lw
