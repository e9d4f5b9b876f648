/*
 * Turns the command line into an AppOptions, or into an exit code when the program should stop.
 * CLI11 writes most values straight into the caller's struct while parsing; the screen size goes
 * through a local string and is split afterwards. Modes that need no window switch headless on
 * last, once all options are known.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <map>
#include <regex>

namespace lw {

// Returns nothing when the program should carry on, otherwise the code to exit with. Options not
// given leave their fields in `o` as the caller set them.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Lanewise: drive two cars at once. Without options it opens the game's window."};
  app.set_version_flag("--version", std::string("lanewise ") + LANEWISE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window and read console commands");
  // The callback runs only when the option is present, so an explicit `--seed 1` can be told from
  // the default.
  app.add_option("--seed", o.seed, "Seed of the random source (default 1)")->each([&](const std::string&) {
    o.seedGiven = true;
  });
  app.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: the user's data folder)");
  std::string screen;
  app.add_option("--screen", screen, "Headless screen size in pixels, WxH (default 1080x1920)")
      ->check([](const std::string& value) -> std::string {
        // One to five digits a side with no leading zero, so 0x1920 and 100000x1 are refused and
        // the std::stoi calls below cannot fail. An empty result means the value is accepted.
        static const std::regex kForm("[1-9][0-9]{0,4}x[1-9][0-9]{0,4}");
        return std::regex_match(value, kForm) ? "" : "expected WxH, e.g. 1080x1920";
      });
  app.add_option("--script", o.script, "Console commands from FILE, or - for standard input (default)");
  std::map<std::string, InputMethod> methods{{"desktop", InputMethod::DesktopInput},
                                             {"keyboard", InputMethod::KeyboardInput},
                                             {"mouse", InputMethod::MouseInput},
                                             {"touch", InputMethod::TouchInput},
                                             {"finger", InputMethod::FingerDownInput}};
  app.add_option("--input", o.inputType,
                 "Steering method: desktop (keys, mouse and gamepads together; the default), keyboard, mouse, touch "
                 "(a finger steers as it lifts) or finger (as it comes down)")
      ->transform(CLI::CheckedTransformer(methods, CLI::ignore_case));
  app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen (F11 switches)");
  app.add_flag("--bot", o.bot, "Headless: let the autopilot play and print one JSON line per run");
  app.add_option("--runs", o.runs, "Runs the bot plays (default 1)")->check(CLI::Range(1, 1000000));
  app.add_option("--bot-max-score", o.botMaxScore,
                 "Bot: once a run has scored N, let the next pick-up pass so the run ends (default: no cap)")
      ->check(CLI::Range(1, 1000000000));
  app.add_flag("--bot-fast", o.botFast, "Bot: switch fast mode on in the settings before the first run");
  app.add_option("--record", o.record, "Keep the seed and every frame's input in FILE");
  app.add_option("--replay", o.replay, "Play a recorded FILE back headless and print its last dump");
  app.add_option("--verify-run", o.verifyRun,
                 "Play the run record FILE again headless and print what it comes to as one JSON line");
  app.add_option("--server", o.server,
                 "Bot: play each run on a ticket of the games server URL and submit its record there");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here too, as CLI11 throws for them; exit prints their text and
    // returns 0, and a real error gives a nonzero code.
    return app.exit(e);
  }
  if (!screen.empty()) {
    // The form is already checked, so there is exactly one x: 1080x1920 splits at index 4 into
    // 1080 and 1920.
    const auto x = screen.find('x');
    o.screenWidth = std::stoi(screen.substr(0, x));
    o.screenHeight = std::stoi(screen.substr(x + 1));
    o.screenGiven = true;
  }
  // These three modes imply --headless, whether or not it was given.
  if (o.bot || !o.replay.empty() || !o.verifyRun.empty()) o.headless = true;
  return std::nullopt;
}

}  // namespace lw
