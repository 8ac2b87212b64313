/*
 * Joins a page that lives on the main queue to a sink fed on a serial delivery queue. Commands hop
 * to the main queue and reach the page there; its callbacks either write the shared state under
 * the lock or queue a health or a picture for delivery. The sink, the pool and the last picture
 * are touched on the delivery queue alone, so they need no lock. Start installs the sink before
 * the page runs, and stop closes the page before the sink is dropped; a health or picture that
 * finds no sink is dropped.
 */
#include "InputKit/Adapters/Page/WebPageInput.h"

#include <utility>

#include "InputKit/Contract/BrowseHost.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "Platform/Base/Precondition.h"

namespace InputKit {

using StreamBase::InputHealth;

std::shared_ptr<WebPageInput> WebPageInput::make(const StreamBase::InputKey& key,
                                                 WebPageConfig config,
                                                 StreamBase::CanvasSize canvas, Parts parts,
                                                 double retry, StreamBase::FrameCadence cadence) {
  // The constructor dereferences the main queue pointer, so the check has to come before it.
  TESSARY_PRECONDITION(parts.main != nullptr && parts.browsers,
                       "a web page input has a main queue and browsers");
  // The constructor is private, out of reach of make_shared. Shared ownership is required, as the
  // methods take shared and weak pointers to the input itself.
  return std::shared_ptr<WebPageInput>(
      new WebPageInput(key, std::move(config), canvas, std::move(parts), retry, cadence));
}

WebPageInput::WebPageInput(const StreamBase::InputKey& key, WebPageConfig config,
                           StreamBase::CanvasSize canvas, Parts parts, double retry,
                           StreamBase::FrameCadence cadence)
    : key_(key),
      config_(std::move(config)),
      canvas_(canvas),
      retry_(retry),
      cadence_(cadence),
      main_(*parts.main),
      delivery_(std::make_unique<Platform::SerialQueue>(inputLabel("page", key),
                                                        Platform::QualityOfService::userInitiated)),
      page_(MainActorPage::make(key, std::move(parts.sound), std::move(parts.system),
                                std::move(parts.browsers), *parts.main)),
      pictures_(canvas) {}

// Queued blocks hold the input by shared pointer, so the last reference may go on the delivery
// queue and this destructor may run there.
WebPageInput::~WebPageInput() { releaseQueue(delivery_); }

StreamBase::InputTraits WebPageInput::traits() const {
  StreamBase::InputTraits traits{};
  traits.video = true;
  traits.audio = true;
  traits.browsable = true;
  traits.producesOnMain = true;
  return traits;
}

// Holds the input weakly: a command still waiting when the input goes is dropped and does not
// prolong its life.
template <typename Work>
void WebPageInput::onMain(Work work) {
  main_.async([weak = weak_from_this(), work = std::move(work)]() mutable {
    if (const auto self = weak.lock()) work(*self);
  });
}

// Held strongly, unlike in onMain, so that done is called even when the caller lets the input go
// meanwhile. Done means the start was handled, not that a picture has come.
void WebPageInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  main_.async(
      [self = shared_from_this(), sink = std::move(sink), done = std::move(done)]() mutable {
        self->begin(std::move(sink));
        done();
      });
}

void WebPageInput::begin(std::shared_ptr<StreamBase::InputSink> sink) {
  // A start while the page is started changes nothing: the new sink is dropped, and done is still
  // called.
  if (page_->started()) return;
  // Queued before the starting health and before the page starts. The queue is serial, so the sink
  // is in place for whatever they queue; the other way round, say would find no sink and the
  // starting health would be lost.
  delivery_->async([self = shared_from_this(), sink = std::move(sink)]() mutable {
    self->sink_ = std::move(sink);
    self->pool_ = std::make_unique<PicturePool>();
    self->last_.reset();
  });
  tell(InputHealth::starting());
  const StreamBase::PixelSize size{static_cast<double>(config_.width),
                                   static_cast<double>(config_.height)};
  MainActorPage::Setup setup{config_, Pictures::fit(size, canvas_), retry_, cadence_.interval()};
  page_->start(std::move(setup), callbacks());
}

// The callbacks hold the input weakly, because it owns the page they are given to and a strong
// hold could keep both alive. Once the input is gone, the questions answer false and the rest do
// nothing.
MainActorPage::Callbacks WebPageInput::callbacks() {
  const std::weak_ptr<WebPageInput> weak = weak_from_this();
  MainActorPage::Callbacks callbacks;
  callbacks.address = [weak](const std::string& address) {
    const auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard<std::mutex> hold(self->lock_);
      self->shared_.address = address;
    }
    // Clears the failing flag by way of say, so an address after a failure is what ends that
    // failure.
    self->tell(InputHealth::receiving());
  };
  callbacks.moved = [weak](const std::string& address, bool back, bool forward, bool loading) {
    const auto self = weak.lock();
    if (!self) return;
    std::lock_guard<std::mutex> hold(self->lock_);
    self->shared_.address = address;
    self->shared_.back = back;
    self->shared_.forward = forward;
    self->shared_.loading = loading;
  };
  // Both values are replaced together: none for either clears what stood there before.
  callbacks.asked = [weak](std::optional<std::string> notice, std::optional<Platform::Url> popUp) {
    const auto self = weak.lock();
    if (!self) return;
    std::lock_guard<std::mutex> hold(self->lock_);
    self->shared_.notice = std::move(notice);
    self->shared_.popUp = std::move(popUp);
  };
  callbacks.failed = [weak](const std::string& sentence) {
    if (const auto self = weak.lock()) self->tell(InputHealth::failed(sentence));
  };
  callbacks.isOnAir = [weak] {
    const auto self = weak.lock();
    if (!self) return false;
    std::lock_guard<std::mutex> hold(self->lock_);
    return self->shared_.onAir;
  };
  callbacks.fast = [weak] {
    const auto self = weak.lock();
    if (!self) return false;
    std::lock_guard<std::mutex> hold(self->lock_);
    return self->shared_.onAir || self->shared_.seen;
  };
  callbacks.deliver = [weak](std::optional<std::string> jpeg, Platform::MediaTime time,
                             bool active) {
    const auto self = weak.lock();
    if (!self) return;
    // From here the block holds the input strongly, so it lives until this picture is dealt with.
    self->delivery_->async([self, jpeg = std::move(jpeg), time, active]() mutable {
      self->deliver(std::move(jpeg), time, active);
    });
  };
  return callbacks;
}

// The page is closed first; blocks already on the delivery queue still reach the sink, and later
// ones find none. The healths said are forgotten, so the next run is not compared with this one.
// Whether the page is seen is kept, as are its address and history flags.
void WebPageInput::stop(Done done) {
  main_.async([self = shared_from_this(), done = std::move(done)]() mutable {
    self->page_->close();
    perform(
        *self->delivery_,
        [self] {
          self->sink_.reset();
          self->pool_.reset();
          self->last_.reset();
          std::lock_guard<std::mutex> hold(self->lock_);
          self->shared_.failing = false;
          self->shared_.onAir = false;
          self->shared_.said = HealthSaid{};
        },
        std::move(done));
  });
}

// Only stores the flag: the page learns of it when it next asks through the isOnAir or fast
// callback.
void WebPageInput::onAir(bool isOnAir, double over) {
  (void)over;
  std::lock_guard<std::mutex> hold(lock_);
  shared_.onAir = isOnAir;
}

void WebPageInput::seen(bool isSeen) {
  std::lock_guard<std::mutex> hold(lock_);
  shared_.seen = isSeen;
}

void WebPageInput::tell(const InputHealth& health) {
  delivery_->async([self = shared_from_this(), health] { self->say(health); });
}

void WebPageInput::say(const InputHealth& health) {
  if (!sink_) return;
  bool change = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Every health other than starting and receiving counts as failing, and the flag is set even
    // when the sink is not told.
    shared_.failing = health.kind() != InputHealth::Case::starting &&
                      health.kind() != InputHealth::Case::receiving;
    change = shared_.said.note(health);
  }
  // The sink takes locks of its own: it is called after the input's lock is let go.
  if (change) sink_->health(health, key_);
}

// No JPEG means the last picture is sent again under a new time. A JPEG that gives no picture
// sends nothing and leaves the last one in place for later turns.
void WebPageInput::deliver(std::optional<std::string> jpeg, Platform::MediaTime time, bool active) {
  if (!sink_ || !pool_) return;
  Platform::PixelBuffer::Ref picture = last_;
  if (jpeg) {
    picture = pictures_.picture(*jpeg, *pool_);
    if (!picture) return;
    last_ = picture;
  }
  if (!picture) return;
  const StreamBase::VideoFrame frame{picture, order_.stamp(time)};
  if (active) {
    sink_->video(frame, key_);
  } else {
    sink_->still(frame, key_);
  }
  bool failing = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    failing = shared_.failing;
  }
  // A picture alone does not end a failure. After a failed health, a repeat of the last picture
  // still goes out, but the health stays failed until an address or a new start clears the flag.
  // The flag is written only on this queue, so it cannot change between the read and this line.
  if (!failing) say(InputHealth::receiving());
}

// This and the getters below return copies, since a reference would be read after the lock is let
// go.
std::string WebPageInput::address() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.address;
}

bool WebPageInput::canGoBack() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.back;
}

bool WebPageInput::canGoForward() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.forward;
}

bool WebPageInput::isLoading() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.loading;
}

std::optional<std::string> WebPageInput::notice() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.notice;
}

std::optional<Platform::Url> WebPageInput::popUp() const {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.popUp;
}

void WebPageInput::openPopUp() {
  std::optional<Platform::Url> address;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The swap takes the address out under the lock, so a second call finds none and does not open
    // it twice. The notice is cleared whether or not there was an address.
    address.swap(shared_.popUp);
    shared_.notice.reset();
  }
  if (address) onMain([address = *address](WebPageInput& self) { self.page_->go(address); });
}

void WebPageInput::reload() {
  onMain([](WebPageInput& self) { self.page_->reload(); });
}

void WebPageInput::back() {
  onMain([](WebPageInput& self) { self.page_->back(); });
}

void WebPageInput::forward() {
  onMain([](WebPageInput& self) { self.page_->forward(); });
}

void WebPageInput::go(const Platform::Url& address) {
  onMain([address](WebPageInput& self) { self.page_->go(address); });
}

// Goes straight to the page without a hop, unlike go or reload, so the caller must already be on
// the main queue. The cast is unchecked: the handle has to point to a BrowseHost.
void WebPageInput::browse(BrowseView view, const Platform::Rect& showing) {
  page_->browse(static_cast<BrowseHost*>(view.handle), showing);
}

void WebPageInput::endBrowsing(BrowseView view) {
  page_->endBrowsing(static_cast<BrowseHost*>(view.handle));
}

}  // namespace InputKit
