/*
 * Keeps the process's one current sink behind a mutex, choosing the default on first use, and
 * hands it out as a shared pointer so that a thread still writing keeps its sink alive through an
 * exchange.
 */
#include "Platform/Log/LogSink.h"

#include <mutex>
#include <utility>

#include "Platform/Log/JournalSink.h"
#include "Platform/Log/StandardErrorSink.h"

namespace Platform {

namespace {

std::shared_ptr<LogSink> defaultSink() {
  if (JournalSink::isRunning()) return std::make_shared<JournalSink>();
  return std::make_shared<StandardErrorSink>();
}

struct SinkSlot {
  std::mutex lock;
  std::shared_ptr<LogSink> sink;
};

// Never destroyed, so that a thread still logging while the program ends finds its sink.
SinkSlot& slot() {
  static SinkSlot& shared = *new SinkSlot;
  return shared;
}

}  // namespace

std::shared_ptr<LogSink> currentLogSink() {
  SinkSlot& s = slot();
  const std::lock_guard guard(s.lock);
  if (!s.sink) s.sink = defaultSink();
  return s.sink;
}

std::shared_ptr<LogSink> exchangeLogSink(std::shared_ptr<LogSink> sink) {
  SinkSlot& s = slot();
  const std::lock_guard guard(s.lock);
  // Null when no sink had been chosen yet; handing that null back later simply restores the
  // default.
  std::shared_ptr<LogSink> previous = std::move(s.sink);
  s.sink = sink ? std::move(sink) : defaultSink();
  return previous;
}

}  // namespace Platform
