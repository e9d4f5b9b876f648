/*
 * Holds the latest stop signal in one atomic that the handler writes and the program polls.
 */
#include "app/polite_stop.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace lw {
namespace {

std::atomic<int> gAsked{0};

void Note(int signal) { gAsked.store(signal); }

}  // namespace

void CatchPoliteStop() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int PoliteStopAsked() { return gAsked.load(); }

void EndAsAskedBySignal() {
  const int signal = gAsked.load();
  if (signal == 0) return;
  struct sigaction action {};
  // Default action first: with Note still installed, raise would only store the number again and
  // the process would go on.
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

}  // namespace lw
