#include "OutputKit/Link/ScriptedLinkPublisher.h"

namespace OutputKit {

void ScriptedAttempt::publish() {
  publishing = true;
  onEvent(RTMPPublisher::Event::publishing());
}

void ScriptedAttempt::end(RTMPPublisher::End ending) {
  publishing = false;
  onEvent(RTMPPublisher::Event::endedWith(ending));
}

void ScriptedLinkPublisher::close() {
  attempt_->closed = true;
  attempt_->publishing = false;
}

void ScriptedLinkPublisher::cut() {
  attempt_->cut = true;
  const bool was = attempt_->publishing;
  attempt_->end(was ? RTMPPublisher::End::dropped(false)
                    : RTMPPublisher::End::of(RTMPPublisher::End::Reason::unreachable));
}

bool ScriptedLinkPublisher::send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) {
  if (!attempt_->publishing) return false;
  attempt_->handed += static_cast<std::int64_t>(body.size());
  attempt_->sent.push_back({kind, std::move(body), timestamp});
  return true;
}

LinkPublishers ScriptedAttempts::publishers() {
  return [this](const PublisherRequest& request, Platform::TaskQueue&,
                RTMPPublisher::EventHandler onEvent) -> std::unique_ptr<LinkPublisher> {
    auto attempt = std::make_shared<ScriptedAttempt>();
    attempt->request = request;
    attempt->onEvent = std::move(onEvent);
    attempts_.push_back(attempt);
    return std::make_unique<ScriptedLinkPublisher>(attempt);
  };
}

class ScriptedPath::Monitor final : public Platform::PathMonitor {
 public:
  explicit Monitor(ScriptedPath& path) : path_(path) {}
  void start(Platform::TaskQueue& queue, Update update) override {
    ++path_.started;
    path_.queue_ = &queue;
    path_.update_ = std::move(update);
    path_.live_ = true;
  }
  void cancel() override {
    ++path_.cancelled;
    path_.live_ = false;
  }

 private:
  ScriptedPath& path_;
};

Platform::PathMonitors ScriptedPath::monitors() {
  return [this] { return std::make_unique<Monitor>(*this); };
}

void ScriptedPath::set(bool satisfied) {
  if (!live_ || !queue_) return;
  queue_->async([this, satisfied] {
    if (live_) update_(satisfied);
  });
}

}  // namespace OutputKit
