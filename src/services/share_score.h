// Challenges friends to beat the high score through the share sheet, with a screenshot of the
// screen attached or with text only. Each share sends its counter event once the sheet has been
// asked to open, whatever the player then does with it.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/share_sheet.h"

namespace lw {

class ShareScore : public Component {
 public:
  // The message of the next share; written by each share operation, read when its routine
  // resumes at the end of the frame.
  std::string shareText;

  void ShareWithCapture();
  void ShareWithoutCapture();

  static constexpr const char* kScreenshotFile = "shared img.png";

 private:
  void BuildText();
  Routine TakeScreenshotAndShare();
  Routine ShareTextOnly();
  static void OnShareResult(ShareResult result, const std::string& app);
};

}  // namespace lw
