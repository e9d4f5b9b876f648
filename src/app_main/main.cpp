/*
 * Parsed options choose the headless or the window run; parsing can also end the program first.
 */
#include "app/app_options.h"
#include "app/run_headless.h"
#include "app/window.h"

int main(int argc, char** argv) {
  lw::AppOptions options;
  if (auto exitCode = lw::ParseOptions(argc, argv, options)) return *exitCode;
  return options.headless ? lw::RunHeadless(options) : lw::RunWindow(options);
}
