#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/Pageable.h"
#include "InputKit/Contract/PagesConfig.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Pdf/ConfinedPdf.h"
#include "StreamBase/CanvasSize.h"

namespace InputKit {

// A slide deck, the pages of a PDF or a list of pictures, shown one page at a time as a still,
// each page drawn on white to fit the program canvas. The operator turns pages (`Pageable`);
// the shown page and its two neighbours are kept drawn, so a step either way sends a page that
// is ready. Its work runs on its own queue, "input.pages.<id>.<revision>"; the shown page and
// the page count are read from any thread.
class PagesInput final : public Input,
                         public Pageable,
                         public std::enable_shared_from_this<PagesInput> {
 public:
  static constexpr const char* noPictures = "These pages have no pictures.";

  static std::shared_ptr<PagesInput> make(const StreamBase::InputKey& key, PagesConfig config,
                                          StreamBase::CanvasSize canvas);
  ~PagesInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  // Lets the document and the drawn pages go; the shown page stays, so a later start opens the
  // deck where it was (within its page count then).
  void stop(Done done) override;

  int page() const override;
  int pageCount() const override;
  // Keeps the page, within the deck once its length is known, and sends it on the queue.
  void show(int page) override;

  const PagesConfig& config() const { return config_; }
  // How many pages the input has drawn since it was made, those drawn ahead included.
  std::int64_t pagesDrawn() const { return drawn_.load(); }

 private:
  struct Shown {
    int page = 0;
    int count = 0;
  };

  PagesInput(const StreamBase::InputKey& key, PagesConfig config, StreamBase::CanvasSize canvas);

  void begin(std::shared_ptr<StreamBase::InputSink> sink);
  void end();
  // The number of pages, opening the PDF; or the sentence of why there are none.
  std::optional<std::string> openPages(int& count);
  void send();
  Platform::PixelBuffer::Ref drawPage(int page);
  Platform::PixelBuffer::Ref drawPdfPage(int page);
  Platform::PixelBuffer::Ref drawPicturePage(int page);

  const StreamBase::InputKey key_;
  const PagesConfig config_;
  const StreamBase::CanvasSize canvas_;
  std::unique_ptr<Platform::SerialQueue> queue_;
  mutable Platform::UnfairLock shownLock_;
  Shown shown_;
  std::atomic<std::int64_t> drawn_{0};

  // Only on the queue.
  std::shared_ptr<StreamBase::InputSink> sink_;
  std::unique_ptr<Platform::ConfinedPdf> document_;
  std::map<int, Platform::PixelBuffer::Ref> ahead_;
};

}  // namespace InputKit
