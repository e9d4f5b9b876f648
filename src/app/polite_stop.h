// SIGTERM, SIGINT and SIGHUP in the headless game: a request to stop, not a crash. The handler
// only notes the signal; the console and the bot stop at the next line or frame, the session
// closes as at `quit` (the frames still queued for the writer reach the disk), and the process
// then ends by the same signal, so whoever sent it sees it obeyed. The window has SDL's quit
// event for the same.
#pragma once

namespace lw {

// Installs the handlers (without SA_RESTART, so a read waiting on the console's input returns).
void CatchPoliteStop();
// The signal caught so far, or 0.
int PoliteStopAsked();
// Ends the process by the signal caught, if any; returns when there was none.
void EndAsAskedBySignal();

}  // namespace lw
