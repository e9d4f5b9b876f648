// The names the console and the replay files gave objects and buttons before they were named after
// what they are (docs/names.md lists them all). An old name given to the console is refused with
// the new one in the message, so that an old script says what to write; replay files keep the
// old names, so that a replay made before the change plays, and checks, the same after it.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// The name that replaced `oldName`, or null when it was never renamed.
const std::string* NewObjectName(std::string_view oldName);
// The name an object had before the renaming: `name` itself when it kept its name.
std::string OldObjectName(const std::string& name);

}  // namespace lw
