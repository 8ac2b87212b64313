#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "InputKit/Adapters/Page/MainActorPage.h"
#include "InputKit/Adapters/Page/ScreencastPictures.h"
#include "InputKit/Contract/Browsable.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/PicturePool.h"
#include "InputKit/Contract/StampOrder.h"
#include "InputKit/Contract/WebPageConfig.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/FrameCadence.h"

namespace InputKit {

// A web page as a source: drawn by a browser of its own at the page's size, its pictures fitted
// into the canvas and handed on each turn (at the cadence while the page is on air, seen or
// browsed, twice a second as a still otherwise), its failures told as sentences, browsable by
// the operator. Its sound is muted until the page sound arbiter takes it. Any thread may call
// it; the page itself lives on the main queue, pictures are decoded and handed to the sink on
// the input's delivery queue "input.page.<id>.<revision>", and every health is decided under
// the input's lock and told after it, on that queue, in order.
class WebPageInput final : public Input,
                           public Browsable,
                           public std::enable_shared_from_this<WebPageInput> {
 public:
  struct Parts {
    std::shared_ptr<PageSound> sound;  // none: its sound is never taken
    std::shared_ptr<ProcessSoundSystem> system;
    PageBrowsers browsers;
    Platform::MainQueue* main = nullptr;
  };

  static std::shared_ptr<WebPageInput> make(
      const StreamBase::InputKey& key, WebPageConfig config, StreamBase::CanvasSize canvas,
      Parts parts, double retry = 10,
      StreamBase::FrameCadence cadence = StreamBase::FrameCadence::fps30);
  ~WebPageInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;
  void onAir(bool isOnAir, double over) override;
  void seen(bool isSeen) override;

  std::string address() const override;
  bool canGoBack() const override;
  bool canGoForward() const override;
  bool isLoading() const override;
  std::optional<std::string> notice() const override;
  std::optional<Platform::Url> popUp() const override;
  void openPopUp() override;
  void reload() override;
  void back() override;
  void forward() override;
  void go(const Platform::Url& address) override;
  // The view's handle is its `BrowseHost`. Main queue.
  void browse(BrowseView view, const Platform::Rect& showing) override;
  void endBrowsing(BrowseView view) override;

  // Main queue: where the page is drawn in the view it is browsed in, and the operator's
  // pointer and typing there (see `MainActorPage`).
  BrowseGeometry geometry() const { return page_->geometry(); }
  MainActorPage& page() { return *page_; }
  // The page's browser while it runs; any thread.
  std::optional<pid_t> browser() const { return page_->process(); }

 private:
  struct Shared {
    std::string address;
    bool back = false;
    bool forward = false;
    bool loading = true;
    std::optional<std::string> notice;
    std::optional<Platform::Url> popUp;
    bool onAir = false;
    bool seen = false;
    HealthSaid said;
    bool failing = false;
  };

  WebPageInput(const StreamBase::InputKey& key, WebPageConfig config, StreamBase::CanvasSize canvas,
               Parts parts, double retry, StreamBase::FrameCadence cadence);

  void begin(std::shared_ptr<StreamBase::InputSink> sink);
  MainActorPage::Callbacks callbacks();
  // Queues the health to be told.
  void tell(const StreamBase::InputHealth& health);
  // On the delivery queue.
  void say(const StreamBase::InputHealth& health);
  void deliver(std::optional<std::string> jpeg, Platform::MediaTime time, bool active);
  template <typename Work>
  void onMain(Work work);

  const StreamBase::InputKey key_;
  const WebPageConfig config_;
  const StreamBase::CanvasSize canvas_;
  const double retry_;
  const StreamBase::FrameCadence cadence_;
  Platform::MainQueue& main_;
  mutable std::mutex lock_;
  Shared shared_;
  std::unique_ptr<Platform::SerialQueue> delivery_;
  std::shared_ptr<MainActorPage> page_;

  // On the delivery queue.
  std::shared_ptr<StreamBase::InputSink> sink_;
  std::unique_ptr<PicturePool> pool_;
  ScreencastPictures pictures_;
  Platform::PixelBuffer::Ref last_;
  StampOrder order_;
};

}  // namespace InputKit
