// The headless game under Node: the automation console, the bot and replays, as
// `lanewise --headless` runs them on a desktop, so one input log can be played by both builds.
#include "app/app_options.h"
#include "app/run_headless.h"

int main(int argc, char** argv) {
  lw::AppOptions options;
  if (auto exitCode = lw::ParseOptions(argc, argv, options)) return *exitCode;
  options.headless = true;  // this program has no window to open
  return lw::RunHeadless(options);
}
