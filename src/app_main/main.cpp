/*
 * Parses the options, ends at once with any exit code the parser gives, and otherwise plays
 * headless or in a window.
 */
#include "app/app_options.h"
#include "app/polite_stop.h"
#include "app/run_headless.h"
#include "app/window.h"

int main(int argc, char** argv) {
  lw::AppOptions options;
  if (auto exitCode = lw::ParseOptions(argc, argv, options)) return *exitCode;
  const int code = options.headless ? lw::RunHeadless(options) : lw::RunWindow(options);
  // Everything is saved and closed by now.
  lw::EndAsAskedBySignal();
  return code;
}
