#include "QovVovividir/Plumbing/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <QSocketNotifier>

namespace QovVovividir {

namespace {

// The pipe the signal handler writes to; lock-free, so reading it in the handler is safe.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> handler)
    : handler_(std::move(handler)) {
  int ends[2];
  // Non-blocking both ways: the handler never waits on a full pipe, the drain never on an empty
  // one. Without a pipe the signals keep their earlier handling.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  earlierWriteEnd_ = signalPipe.exchange(writeEnd_);

  struct sigaction action {};
  action.sa_handler = &TerminationSignals::written;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &earlierTerm_);
  sigaction(SIGINT, &action, &earlierInt_);

  notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { drain(); });
}

TerminationSignals::~TerminationSignals() {
  if (readEnd_ < 0) return;
  sigaction(SIGTERM, &earlierTerm_, nullptr);
  sigaction(SIGINT, &earlierInt_, nullptr);
  signalPipe.store(earlierWriteEnd_);
  notifier_.reset();
  close(readEnd_);
  close(writeEnd_);
}

void TerminationSignals::written(int) {
  const int saved = errno;
  const int end = signalPipe.load();
  if (end >= 0) {
    const char byte = 1;
    // A full pipe already holds a signal that was not read yet: nothing is lost.
    [[maybe_unused]] const ssize_t ignored = write(end, &byte, 1);
  }
  errno = saved;
}

void TerminationSignals::drain() {
  char bytes[64];
  while (read(readEnd_, bytes, sizeof bytes) > 0) {
  }
  if (handled_) return;
  handled_ = true;
  handler_();
}

}  // namespace QovVovividir
