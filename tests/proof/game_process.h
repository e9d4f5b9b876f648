// The real game binary as a child process, for tests that must crash it, starve it or run two of
// it: standard input from a pipe or a file, standard output read line by line, standard error
// kept in a file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw::proof {

struct Ended {
  bool exited = false;  // false: ended by a signal
  int code = -1;        // exit code, or the signal
  std::string out;      // what was not read line by line
  std::string err;
  bool timedOut = false;  // killed by Wait() for running too long
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class GameProcess {
 public:
  struct Options {
    // Empty: a pipe the test writes to with Send().
    std::filesystem::path inputFile;
    // Runs in the child just before exec (e.g. giving up root); returning false ends the child
    // with exit code 77.
    std::function<bool()> inChild;
    // Empty: the game binary itself.
    std::string program;
  };

  GameProcess(const std::vector<std::string>& args, Options options = {}) {
    // A game that ends while the test still writes to it must not end the test too.
    ::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/lanewise-proof-err-XXXXXX";
    const int errFd = ::mkstemp(pattern);
    if (errFd < 0) throw std::runtime_error("no temporary file");
    errFile_ = pattern;
    int inPipe[2] = {-1, -1};
    int outPipe[2];
    if ((options.inputFile.empty() && ::pipe(inPipe) != 0) || ::pipe(outPipe) != 0) throw std::runtime_error("no pipe");
    // Everything the child needs is made before the fork: a child of a threaded parent may
    // not allocate.
    std::string binary = options.program.empty() ? std::string(LANEWISE_BINARY) : options.program;
    std::vector<std::string> copies(args);
    std::vector<char*> argv{binary.data()};
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int inputFd = options.inputFile.empty() ? -1 : ::open(options.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      ::dup2(inputFd >= 0 ? inputFd : inPipe[0], 0);
      ::dup2(outPipe[1], 1);
      ::dup2(errFd, 2);
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      if (options.inChild && !options.inChild()) ::_exit(77);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(errFd);
    if (inputFd >= 0) ::close(inputFd);
    ::close(outPipe[1]);
    out_ = outPipe[0];
    if (inPipe[0] >= 0) {
      ::close(inPipe[0]);
      in_ = inPipe[1];
    }
  }

  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    CloseInput();
    if (out_ >= 0) ::close(out_);
    std::error_code ec;
    std::filesystem::remove(errFile_, ec);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Writes one console line; false when the game no longer reads.
  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
      const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return done == text.size();
  }
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }

  // The next line of standard output, or nothing at its end or after `timeout`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      if (auto newline = buffer_.find('\n'); newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now());
      if (out_ < 0 || left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(out_);
        out_ = -1;
        continue;
      }
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void Kill(int signal = SIGKILL) { ::kill(pid_, signal); }

  // Waits for the end; the rest of standard output and all of standard error come with it. A
  // game still running after `limit` is killed (a hang must fail a test, not stall it).
  Ended Wait(std::chrono::seconds limit = std::chrono::seconds(600)) {
    CloseInput();
    Ended ended;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (out_ >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
        ended.timedOut = true;
        ::kill(pid_, SIGKILL);
        break;
      }
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(out_);
        out_ = -1;
        break;
      }
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    ended.exited = WIFEXITED(status);
    ended.code = ended.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    ended.out = std::move(buffer_);
    ended.err = ReadFile(errFile_);
    return ended;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool waited_ = false;
  std::string buffer_;
  std::filesystem::path errFile_;
};

// Runs the game to its end with `input` as its standard input.
inline Ended RunGame(const std::vector<std::string>& args, const std::string& input = "",
                     GameProcess::Options options = {}, std::chrono::seconds limit = std::chrono::seconds(600)) {
  char pattern[] = "/tmp/lanewise-proof-in-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("no temporary file");
  ::close(fd);
  WriteFile(pattern, input);
  options.inputFile = pattern;
  Ended ended = GameProcess(args, options).Wait(limit);
  std::filesystem::remove(pattern);
  return ended;
}

// Lines of `text`, without their newlines.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace lw::proof
