/*
 * Swaps the process's log sink for one that appends records to a vector under a mutex, so that
 * threads may log while a test reads.
 */
#include "Support/LogCapture.h"

namespace TestSupport {

class LogCapture::Sink : public Platform::LogSink {
 public:
  void write(const Platform::LogRecord& record) override {
    const std::lock_guard guard(lock_);
    records_.push_back(record);
  }
  std::vector<Platform::LogRecord> records() const {
    const std::lock_guard guard(lock_);
    return records_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<Platform::LogRecord> records_;
};

// sink_ is declared before previous_, so it exists when the exchange installs it.
LogCapture::LogCapture()
    : sink_(std::make_shared<Sink>()), previous_(Platform::exchangeLogSink(sink_)) {}

// Overlapping captures must end in reverse order, as each puts back the sink it found.
LogCapture::~LogCapture() { Platform::exchangeLogSink(previous_); }

std::vector<Platform::LogRecord> LogCapture::records() const { return sink_->records(); }

}  // namespace TestSupport
