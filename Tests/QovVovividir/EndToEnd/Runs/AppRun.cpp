/*
 * Starts a program with its standard output and error sent to a log file, then follows it by
 * rereading that whole file and polling its process id. Milestones are looked up in the text as
 * lines that begin with a shared prefix. The waits, the ending and the destructor all go through
 * one non-blocking check, which reaps the child once and keeps its status.
 */
#include "AppRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "Platform/Files/ReadFile.h"
#include "QovVovividir/EndToEnd/Milestones.h"
#include "Support/ChildProcess.h"
#include "Support/Eventually.h"

namespace EndToEnd {

namespace {

constexpr std::chrono::seconds longest(90);

}  // namespace

AppRun::AppRun(const std::vector<std::string>& command, const std::vector<std::string>& environment,
               std::filesystem::path log)
    : log_(std::move(log)) {
  const std::string file = log_.string();
  pid_ = TestSupport::startChild(command, environment, [file] {
    const int written = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (written < 0) return;
    dup2(written, 1);
    dup2(written, 2);
  });
}

AppRun::~AppRun() {
  if (running()) TestSupport::endChild(pid_);
}

std::string AppRun::thisProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string AppRun::output() const { return Platform::readWholeFile(log_).value_or(""); }

bool AppRun::said(std::string_view milestone) const {
  // The newlines on both sides make this match a whole line, the first one included: "open" is not
  // found in a line that says "opened".
  const std::string line = "\n" + std::string(EndToEnd::said) + std::string(milestone) + "\n";
  return ("\n" + output()).find(line) != std::string::npos;
}

std::optional<std::string> AppRun::saidAfter(std::string_view beginning) const {
  const std::string text = "\n" + output();
  const std::string line = "\n" + std::string(EndToEnd::said) + std::string(beginning);
  const std::string::size_type at = text.find(line);
  if (at == std::string::npos) return std::nullopt;
  const std::string::size_type from = at + line.size();
  const std::string::size_type end = text.find('\n', from);
  // A line still without its newline may be half written, so it counts as not said yet.
  if (end == std::string::npos) return std::nullopt;
  return text.substr(from, end - from);
}

bool AppRun::waitFor(std::string_view milestone) {
  const std::string gaveUp = std::string(EndToEnd::said) + std::string(failed);
  TestSupport::eventually(
      [&] { return said(milestone) || !running() || output().find(gaveUp) != std::string::npos; },
      longest);
  // A run may say it and end between two looks.
  return said(milestone);
}

std::optional<int> AppRun::ending() {
  if (TestSupport::eventually([&] { return !running(); }, longest)) return status_;
  TestSupport::endChild(pid_);
  pid_ = -1;
  return std::nullopt;
}

std::optional<int> AppRun::end() {
  // A run that has already ended gets no signal, and its kept status comes back from ending().
  if (running()) kill(pid_, SIGTERM);
  return ending();
}

bool AppRun::running() {
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, WNOHANG);
  if (ended == 0) return true;
  if (ended == pid_) status_ = status;
  // The child can be reaped only once; forgetting its id keeps a later kill from reaching another
  // process given the same number.
  pid_ = -1;
  return false;
}

}  // namespace EndToEnd
