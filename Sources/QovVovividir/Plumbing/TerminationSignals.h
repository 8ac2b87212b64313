#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace QovVovividir {

// Turns SIGTERM and SIGINT into one call of the handler on the main thread. The signal handler
// only writes a byte to a pipe (all it may safely do); a notifier on the main thread reads it
// and calls the handler once: a second signal while the studio shuts down is ignored. The
// handlers found at construction are put back on destruction, so objects nest, the last made
// being destroyed first.
class TerminationSignals {
 public:
  // Made on the main thread, which must run Qt's event loop for the handler to be called.
  explicit TerminationSignals(std::function<void()> handler);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  static void written(int signal);
  void drain();

  std::function<void()> handler_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  int earlierWriteEnd_ = -1;
  struct sigaction earlierTerm_ {};
  struct sigaction earlierInt_ {};
  std::unique_ptr<QSocketNotifier> notifier_;
  bool handled_ = false;
};

}  // namespace QovVovividir
