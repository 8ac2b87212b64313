/*
 * Posts work to the Qt event loop through one context object and runs delayed and repeating work
 * on QTimers that are its children. Both timed calls wrap the work in a shared WorkToken, which
 * the timer's connection and the returned handle then hold together. A timer is made and started
 * on the loop's thread: at once when the caller is already there, otherwise by a posted call.
 */
#include "QovVovividir/Plumbing/QtMainQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <limits>

#include "Platform/Base/Precondition.h"
#include "Platform/Time/HostClock.h"

namespace QovVovividir {
namespace {

// Qt's timers count whole milliseconds; rounding up keeps work from running before it is due.
std::chrono::milliseconds timerInterval(double seconds) {
  // 0.0015 s is 1.5 ms and becomes 2; 0 stays 0. A wait past the largest int, about 24.8 days, is
  // cut to it before the conversion.
  const double milliseconds = std::ceil(seconds * 1000);
  const double longest = std::numeric_limits<int>::max();
  return std::chrono::milliseconds(static_cast<long long>(std::min(milliseconds, longest)));
}

}  // namespace

QtMainQueue::QtMainQueue() : context_(std::make_unique<QObject>()) {
  TESSARY_PRECONDITION(QCoreApplication::instance() != nullptr &&
                           QThread::currentThread() == QCoreApplication::instance()->thread(),
                       "the Qt main queue is made on the thread of the application object");
}

QtMainQueue::~QtMainQueue() = default;

void QtMainQueue::async(std::function<void()> work) {
  QMetaObject::invokeMethod(context_.get(), [work = std::move(work)] { work(); },
                            Qt::QueuedConnection);
}

Platform::ScheduledWork QtMainQueue::after(double seconds, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds >= 0, "work waits a finite time");
  auto token = std::make_shared<Platform::WorkToken>(std::move(work));
  startTimer(seconds, false, token);
  return Platform::ScheduledWork(token);
}

Platform::RepeatingTimer QtMainQueue::repeating(double interval, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(interval) && interval > 0,
                       "work repeats at a finite interval above 0");
  auto token = std::make_shared<Platform::WorkToken>(std::move(work));
  startTimer(interval, true, token);
  return Platform::RepeatingTimer(token);
}

Platform::MediaTime QtMainQueue::now() const { return Platform::HostClock::now(); }

void QtMainQueue::onLoop(std::function<void()> work) {
  // A QTimer has to be started on the thread it lives in, so a call from another thread is posted
  // instead of run here.
  if (QThread::currentThread() == context_->thread()) {
    work();
  } else {
    async(std::move(work));
  }
}

void QtMainQueue::startTimer(double seconds, bool repeats,
                             std::shared_ptr<Platform::WorkToken> token) {
  QObject* context = context_.get();
  onLoop([context, seconds, repeats, token = std::move(token)] {
    auto* timer = new QTimer(context);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeats);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, repeats, token] {
      // False from run() ends the timer. It is deleted later because this lambda belongs to the
      // timer's own connection and is still running.
      if (!token->run(repeats)) timer->deleteLater();
    });
    timer->start(timerInterval(seconds));
  });
}

}  // namespace QovVovividir
