#include "OutputKit/Stream/StreamLink.h"

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <set>

#include "OutputKit/Service/ProbeResult.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/LiveDestinations.h"

namespace OutputKit {

namespace {

using End = RTMPPublisher::End;
using Reason = End::Reason;
using Kind = RTMPMessage::Kind;

// The header of an FLV video body before the picture's bytes.
constexpr std::size_t videoBodyHeader = 5;

}  // namespace

class StreamLink::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(StreamService service, StreamKeys keys, Hooks hooks, Settings settings,
       Platform::TaskQueue& queue, LinkPublishers publishers, Platform::PathMonitors monitors)
      : service_(std::move(service)),
        keys_(std::move(keys)),
        hooks_(std::move(hooks)),
        settings_(settings),
        queue_(queue),
        publishers_(std::move(publishers)),
        monitors_(std::move(monitors)),
        published_(service_.id, service_.name),
        deliveredAt_(queue.now()) {}

  DestinationStatus published() const {
    std::lock_guard guard(lock_);
    return published_;
  }

  void start() {
    if (!stopped_) return;
    stopped_ = false;
    address_ = 0;
    attempt_ = 0;
    refusals_ = 0;
    everPublished_ = false;
    refusedAddresses_.clear();
    firstRefusal_.reset();
    LiveDestinations::insert(service_.id);
    DestinationStatus fresh(service_.id, service_.name);
    fresh.state = OutputState::starting();
    publish([&](DestinationStatus& row) { row = std::move(fresh); });
    key_ = keys_.read(service_.keyReference());
    if (monitors_) monitor_ = monitors_();
    if (monitor_) {
      monitor_->start(queue_, [weak = weak_from_this()](bool satisfied) {
        if (auto self = weak.lock()) self->networkChanged(satisfied);
      });
    }
    connect();
  }

  void stop(const std::function<void()>& completion) {
    const bool wasStopped = stopped_;
    rest();
    dropPublisher(true);
    publish([](DestinationStatus& row) {
      if (row.state.isActive()) {
        row.state = OutputState::idle();
        row.sentence.reset();
      }
    });
    if (!wasStopped) record("stream stopped");
    if (completion) completion();
  }

  // Rests without a record, as the link goes away.
  void teardown() {
    rest();
    dropPublisher(true);
  }

  void cut() {
    if (publisher_) publisher_->cut();
  }

  void tick() {
    if (!publisher_ || !publisher_->isPublishing()) return;
    const std::int64_t waiting = publisher_->waitingBytes();
    const std::int64_t gone = publisher_->handedBytes() - waiting;
    const std::int64_t progress = std::max<std::int64_t>(0, gone - delivered_);
    const Platform::MediaTime now = queue_.now();
    if (progress > progressBytes) {
      delivered_ = gone;
      deliveredAt_ = now;
    } else if (settings_.realTime && waiting > 0 &&
               now.seconds(deliveredAt_) > StreamPlan::stallSeconds) {
      record("connection stopped taking data", onBackup());
      publisher_->cut();
      return;
    }
    publish([&](DestinationStatus& row) {
      row.waitingBytes = waiting;
      row.sentLastSecond = progress;
    });
  }

  void offer(const StreamPacket& packet, const SharedBytes& configuration) {
    const std::optional<Platform::MediaTime> epoch = hooks_.epoch();
    if (!epoch || !publisher_ || !publisher_->isPublishing() || !packet.data) return;
    // A packet from before the time zero, or one so late that its milliseconds do not fit,
    // has no timestamp: it is dropped.
    const double milliseconds = std::round(packet.time.seconds(*epoch) * 1000);
    if (!(milliseconds >= 0) ||
        milliseconds > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
      return;
    }
    const auto ms = static_cast<std::uint32_t>(milliseconds);
    const std::uint32_t b = base_ ? *base_ : (settings_.carryOn || ms < 1000 ? 0 : ms - 1000);
    const std::uint32_t timestamp = ms < b ? 0 : ms - b;
    if (packet.kind.isAudio()) {
      // A server takes its time zero from a connection's first message and may move anything
      // stamped before it up to that zero, which would put all of the sound after it late by as
      // much. So a connection begins with its first picture: sound that comes ahead of it waits
      // for it, and sound from before it, however late it comes, is left out.
      if (!firstPicture_) {
        holdSound(ms, packet.data);
        return;
      }
      if (ms < *firstPicture_) return;
      sendSound(*packet.data, timestamp);
    } else if (!sendPicture(packet, configuration, timestamp)) {
      return;
    } else if (!firstPicture_) {
      firstPicture_ = ms;
      sendHeldSound(b);
    }
    base_ = b;
  }

 private:
  // Sound is encoded far faster than pictures: a program handed over faster than it plays, or a
  // picture encoder slow to start, brings sound seconds ahead of the first picture. Dropped, it
  // would leave a connection of pictures alone, which a server records without a sound track.
  void holdSound(std::uint32_t ms, const SharedBytes& data) {
    heldSound_.push_back({ms, data});
    while (std::uint64_t{heldSound_.front().ms} + longestHeldSoundMs < heldSound_.back().ms) {
      heldSound_.pop_front();
    }
  }

  // After the first picture: what waited, from the picture's time on, stamped on the base the
  // picture fixed, as it would have been had it come then.
  void sendHeldSound(std::uint32_t base) {
    for (const HeldSound& held : heldSound_) {
      if (held.ms >= *firstPicture_) sendSound(*held.data, held.ms - base);
    }
    heldSound_.clear();
  }

  void sendSound(const Bytes& data, std::uint32_t timestamp) {
    if (needsSoundConfiguration_) {
      needsSoundConfiguration_ = false;
      publisher_->send(Kind::audio, FLVBody::audioConfiguration(StreamConfiguration::audio),
                       timestamp);
    }
    publisher_->send(Kind::audio, FLVBody::audio(data), timestamp);
  }

  // The video half of `offer`; false when the picture went nowhere.
  bool sendPicture(const StreamPacket& packet, const SharedBytes& configuration,
                   std::uint32_t timestamp) {
    const bool keyframe = packet.kind.keyframe();
    const auto limit = static_cast<std::int64_t>(
        static_cast<double>(hooks_.bitRate() + StreamPlan::audioBitRate) / 8 * 0.5);
    bool fine = true;
    if (settings_.realTime && publisher_->waitingBytes() > limit) {
      skipping_ = true;
      askedForKeyframe_ = false;
      fine = false;
    }
    if (skipping_) {
      if (fine && keyframe) {
        skipping_ = false;
      } else {
        publish([](DestinationStatus& row) { ++row.droppedPictures; });
        if (fine && !askedForKeyframe_) {
          askedForKeyframe_ = true;
          hooks_.requestKeyframe();
        }
        return false;
      }
    }
    // RTMP cannot write a message this long: the picture is dropped and the stream takes up
    // again at the key frame asked for.
    if (packet.data->size() + videoBodyHeader > longestBody) {
      publish([](DestinationStatus& row) { ++row.droppedPictures; });
      skipping_ = true;
      askedForKeyframe_ = true;
      hooks_.requestKeyframe();
      return false;
    }
    if (keyframe && configuration &&
        (!sentConfiguration_ || *sentConfiguration_ != *configuration)) {
      sentConfiguration_ = configuration;
      publisher_->send(Kind::video, FLVBody::videoConfiguration(*configuration), timestamp);
    }
    if (!sentConfiguration_) return false;
    publisher_->send(Kind::video, FLVBody::video(*packet.data, keyframe), timestamp);
    return true;
  }

  void connect() {
    if (stopped_ || publisher_) return;
    const std::vector<RTMPAddress> addresses = service_.addresses();
    if (address_ < static_cast<int>(addresses.size()) && key_) {
      const StreamConfiguration configuration = hooks_.configuration();
      const PublisherRequest request{
          addresses[static_cast<std::size_t>(address_)], *key_,
          RTMPDescription{configuration.size.width, configuration.size.height, hooks_.bitRate(),
                          StreamPlan::audioBitRate, true},
          service_.trustedCertificate};
      publisher_ = publishers_(request, queue_, [weak = weak_from_this()](const auto& event) {
        if (auto self = weak.lock()) self->handle(event);
      });
      publisher_->start();
      return;
    }
    fail(addresses.empty() ? ProbeResult::badAddress : ProbeResult::noKey);
  }

  void handle(const RTMPPublisher::Event& event) {
    if (stopped_) return;
    if (event.ended) {
      ended(*event.ended);
    } else {
      publishing();
    }
  }

  void publishing() {
    const bool published = everPublished_;
    everPublished_ = true;
    attempt_ = 0;
    refusedAddresses_.clear();
    refusals_ = 0;
    firstRefusal_.reset();
    delivered_ = 0;
    deliveredAt_ = queue_.now();
    base_.reset();
    firstPicture_.reset();
    heldSound_.clear();
    skipping_ = true;
    askedForKeyframe_ = true;
    sentConfiguration_.reset();
    needsSoundConfiguration_ = true;
    hooks_.requestKeyframe();
    publish([&](DestinationStatus& row) {
      row.state = OutputState::running();
      row.sentence.reset();
      row.onBackup = address_ > 0;
      row.waitingBytes = 0;
    });
    record(published ? "stream reconnected" : "stream connected", onBackup());
  }

  void ended(const End& end) {
    dropPublisher(false);
    const int count = static_cast<int>(service_.addresses().size());
    const int next = count > 0 ? (address_ + 1) % count : 0;
    switch (end.reason) {
      case Reason::dropped:
        publish([](DestinationStatus& row) { ++row.reconnects; });
        record(end.byServer ? "connection closed by the server" : "connection lost", onBackup());
        retry(address_, false);
        return;
      case Reason::unreachable:
      case Reason::noAnswer:
        retry(next, true, end.certificateRefused);
        return;
      case Reason::serverRefused:
        if (everPublished_) {
          countRefusal(next);
          return;
        }
        refusedAddresses_.insert(address_);
        if (static_cast<int>(refusedAddresses_.size()) < count) {
          address_ = next;
          connect();
        } else {
          fail(ProbeResult::serverRefused);
        }
        return;
      case Reason::keyRefused:
        if (everPublished_) {
          countRefusal(next);
          return;
        }
        refusedAddresses_.insert(address_);
        fail(ProbeResult::keyRefused);
        return;
      case Reason::unpublished:
        platformEnded();
        return;
    }
  }

  void countRefusal(int next) {
    ++refusals_;
    const Platform::MediaTime now = queue_.now();
    if (!firstRefusal_) firstRefusal_ = now;
    if (refusals_ > 2 &&
        now.seconds(*firstRefusal_) >= settings_.retryScale * StreamPlan::endedAfterSeconds) {
      platformEnded();
      return;
    }
    record("refused by the server", onBackup(), refusals_);
    retry(next, false);
  }

  // A retry after a refused certificate waits as one after an outage does, but tells the
  // refusal, with its reason, to the operator and the log.
  void retry(int to, bool waiting, const std::optional<std::string>& certificateRefused = {}) {
    ++attempt_;
    address_ = to;
    const int attempt = attempt_;
    std::optional<std::string> sentence;
    if (certificateRefused) {
      sentence = *certificateRefused + ". " + stillTrying;
    } else if (waiting) {
      sentence = waitingSentence;
    }
    publish([&](DestinationStatus& row) {
      row.state = everPublished_ ? OutputState::reconnecting(attempt) : OutputState::starting();
      row.sentence = sentence;
    });
    if (certificateRefused) {
      record("certificate not accepted", to > 0, attempt, sentence);
    } else {
      record(waiting ? "waiting for the internet" : "reconnecting", to > 0, attempt);
    }
    // The retry holds the link weakly: a link that is let go has nothing left to retry.
    queue_.after(StreamPlan::retryDelay(attempt) * settings_.retryScale,
                 [weak = weak_from_this(), attempt] {
                   auto self = weak.lock();
                   if (self && self->attempt_ == attempt) self->connect();
                 });
  }

  void fail(ProbeResult result) {
    const std::string said = sentence(result, service_.name);
    rest();
    publish([&](DestinationStatus& row) {
      row.state = OutputState::failed(said);
      row.sentence = said;
    });
    record("stream did not start", std::nullopt, std::nullopt, said);
  }

  void platformEnded() {
    const std::string said =
        service_.name +
        " has stopped showing your stream. Start a new one. Your recording is safe.";
    publish([&](DestinationStatus& row) {
      row.state = OutputState::endedByPlatform();
      row.sentence = said;
    });
    record("stream ended by the platform", std::nullopt, std::nullopt, said);
    rest();
  }

  void rest() {
    stopped_ = true;
    if (monitor_) monitor_->cancel();
    monitor_.reset();
    online_.reset();
    key_.reset();
    LiveDestinations::remove(service_.id);
  }

  void networkChanged(bool satisfied) {
    if (satisfied && online_ == false) {
      queue_.async([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->connect();
      });
    }
    online_ = satisfied;
  }

  // Lets the publisher go after this turn, since it may be the one calling; closed politely
  // first when asked.
  void dropPublisher(bool close) {
    if (!publisher_) return;
    if (close) publisher_->close();
    queue_.async([publisher = std::shared_ptr<LinkPublisher>(std::move(publisher_))] {});
    // Its figures go with it: without a connection nothing waits and nothing is sent.
    publish([](DestinationStatus& row) {
      row.waitingBytes = 0;
      row.sentLastSecond = 0;
    });
  }

  bool onBackup() const { return address_ > 0; }

  void record(std::string event, std::optional<bool> backup = std::nullopt,
              std::optional<int> attempt = std::nullopt,
              std::optional<std::string> problem = std::nullopt) {
    if (hooks_.record) {
      hooks_.record({std::move(event), service_.name, backup, attempt, std::move(problem)});
    }
  }

  template <typename Change>
  void publish(Change change) {
    std::lock_guard guard(lock_);
    change(published_);
  }

  const StreamService service_;
  const StreamKeys keys_;
  const Hooks hooks_;
  const Settings settings_;
  Platform::TaskQueue& queue_;
  const LinkPublishers publishers_;
  const Platform::PathMonitors monitors_;

  mutable std::mutex lock_;
  DestinationStatus published_;

  std::unique_ptr<LinkPublisher> publisher_;
  std::unique_ptr<Platform::PathMonitor> monitor_;
  std::optional<bool> online_;
  std::optional<std::string> key_;
  bool stopped_ = true;
  int address_ = 0;
  int attempt_ = 0;
  bool everPublished_ = false;
  std::set<int> refusedAddresses_;
  int refusals_ = 0;
  std::optional<Platform::MediaTime> firstRefusal_;
  bool skipping_ = false;
  bool askedForKeyframe_ = false;
  SharedBytes sentConfiguration_;
  bool needsSoundConfiguration_ = false;
  std::optional<std::uint32_t> base_;
  // Milliseconds from the time zero of the connection's first picture; nothing until it is sent.
  std::optional<std::uint32_t> firstPicture_;
  // Sound that came before the connection's first picture, in the order it came, by its
  // milliseconds from the time zero.
  struct HeldSound {
    std::uint32_t ms;
    SharedBytes data;
  };
  std::deque<HeldSound> heldSound_;
  std::int64_t delivered_ = 0;
  Platform::MediaTime deliveredAt_;
};

namespace {

std::unique_ptr<Platform::SerialQueue> ownQueueUnless(Platform::TaskQueue* given) {
  if (given) return nullptr;
  return std::make_unique<Platform::SerialQueue>("Tessary destination",
                                                 Platform::QualityOfService::userInitiated);
}

}  // namespace

StreamLink::StreamLink(StreamService service, StreamKeys keys, Hooks hooks)
    : StreamLink(std::move(service), std::move(keys), std::move(hooks), Settings(), Wiring()) {}

StreamLink::StreamLink(StreamService service, StreamKeys keys, Hooks hooks, Settings settings,
                       Wiring wiring)
    : ownQueue_(ownQueueUnless(wiring.queue)),
      queue_(wiring.queue ? *wiring.queue : *ownQueue_),
      core_(std::make_shared<Core>(std::move(service), std::move(keys), std::move(hooks), settings,
                                   queue_, std::move(wiring.publishers),
                                   std::move(wiring.monitors))) {}

StreamLink::~StreamLink() {
  queue_.async([core = core_] { core->teardown(); });
  // The own queue runs that, and what it hands over, before it ends.
  ownQueue_.reset();
}

void StreamLink::start() {
  queue_.async([core = core_] { core->start(); });
}

void StreamLink::stop(std::function<void()> completion) {
  queue_.async([core = core_, completion = std::move(completion)] { core->stop(completion); });
}

void StreamLink::offer(StreamPacket packet, SharedBytes configuration) {
  queue_.async([core = core_, packet = std::move(packet),
                configuration = std::move(configuration)] { core->offer(packet, configuration); });
}

void StreamLink::tick() {
  queue_.async([core = core_] { core->tick(); });
}

void StreamLink::cut() {
  queue_.async([core = core_] { core->cut(); });
}

DestinationStatus StreamLink::published() const { return core_->published(); }

}  // namespace OutputKit
