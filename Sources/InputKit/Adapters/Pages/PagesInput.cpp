/*
 * Sends a deck's pages to the sink as stills, drawn from a PDF or from picture files. Starting
 * opens the deck, learns its length and sends the current page; showing a page records the number
 * under a lock and queues another send. Each send reads that number when it runs, so after quick
 * turns it goes by the latest one. The sink, the document and the drawn pages belong to the serial
 * queue, while the page number and count cross threads under the lock.
 */
#include "InputKit/Adapters/Pages/PagesInput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "InputKit/Contract/FileSentences.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "InputKit/Contract/Pictures.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

namespace {

using StreamBase::InputHealth;

constexpr Platform::Color paper{1, 1, 1, 1};
// Cairo's GOOD filter: its BEST costs some twenty times as much on a full-size picture.
constexpr bool bestFilter = false;

void fillWhite(Platform::DrawContext& context) {
  Platform::Path whole;
  whole.addRect(
      {0, 0, static_cast<double>(context.width()), static_cast<double>(context.height())});
  context.fill(whole, paper);
}

// The document in the file at the address; none for a file that is not there, cannot be read,
// is larger than a document may be or is no PDF that opens without a password.
std::unique_ptr<Platform::ConfinedPdf> readDocument(const Platform::Url& url) {
  const auto path = url.filePath();
  if (!path) return nullptr;
  std::error_code error;
  // Asked before reading, so a file over the limit is never loaded into memory. With the error
  // code, a missing file is reported here and does not throw.
  const auto size = std::filesystem::file_size(*path, error);
  if (error || size > Platform::PdfDocument::largestFile) return nullptr;
  const auto bytes = Platform::readWholeFile(*path);
  if (!bytes) return nullptr;
  auto document = Platform::ConfinedPdf::fromData(*bytes);
  return document ? std::move(*document) : nullptr;
}

}  // namespace

std::shared_ptr<PagesInput> PagesInput::make(const StreamBase::InputKey& key, PagesConfig config,
                                             StreamBase::CanvasSize canvas) {
  return std::shared_ptr<PagesInput>(new PagesInput(key, std::move(config), canvas));
}

PagesInput::PagesInput(const StreamBase::InputKey& key, PagesConfig config,
                       StreamBase::CanvasSize canvas)
    : key_(key),
      config_(std::move(config)),
      canvas_(canvas),
      queue_(std::make_unique<Platform::SerialQueue>(inputLabel("pages", key),
                                                     Platform::QualityOfService::userInitiated)) {}

// A queued start or stop holds the input by shared pointer, so the last reference may go on the
// queue itself.
PagesInput::~PagesInput() { releaseQueue(queue_); }

StreamBase::InputTraits PagesInput::traits() const {
  StreamBase::InputTraits traits{};
  traits.video = true;
  traits.pageable = true;
  return traits;
}

void PagesInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  perform(
      *queue_,
      [self = shared_from_this(), sink = std::move(sink)]() mutable {
        self->begin(std::move(sink));
      },
      std::move(done));
}

void PagesInput::stop(Done done) {
  perform(
      *queue_, [self = shared_from_this()] { self->end(); }, std::move(done));
}

int PagesInput::page() const {
  const std::lock_guard hold(shownLock_);
  return shown_.page;
}

int PagesInput::pageCount() const {
  const std::lock_guard hold(shownLock_);
  return shown_.count;
}

void PagesInput::show(int page) {
  {
    const std::lock_guard hold(shownLock_);
    // Until the length is known, only the lower bound applies. With four pages known, show(9)
    // keeps 3; before the first start it keeps 9, and begin brings it down to 3.
    shown_.page = std::max(page, 0);
    if (shown_.count > 0) shown_.page = std::min(shown_.page, shown_.count - 1);
  }
  // Held weakly, so a waiting page turn does not keep the input alive.
  queue_->async([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->send();
  });
}

void PagesInput::begin(std::shared_ptr<StreamBase::InputSink> sink) {
  // The sink marks a started input, and it stays set when the deck fails to open. A new try
  // therefore needs a stop first.
  if (sink_) return;
  sink_ = std::move(sink);
  sink_->health(InputHealth::starting(), key_);
  int count = 0;
  if (const auto problem = openPages(count)) {
    sink_->health(InputHealth::failed(*problem), key_);
    return;
  }
  {
    // The count is at least 1 here, as openPages gives a problem otherwise, so the page cannot
    // become negative. Both values change under one hold, so a show on another thread never pairs
    // the new count with a page beyond it.
    const std::lock_guard hold(shownLock_);
    shown_.page = std::min(shown_.page, count - 1);
    shown_.count = count;
  }
  send();
  sink_->health(InputHealth::receiving(), key_);
}

// Picture files are not opened here, only counted; one that cannot be read shows itself when its
// page is drawn. A PDF is opened at once, since its length comes from the document.
std::optional<std::string> PagesInput::openPages(int& count) {
  if (const auto* pictures = std::get_if<PagesConfig::Pictures>(&config_.value)) {
    if (pictures->urls.empty()) return noPictures;
    // Page numbers are int, so a longer list is cut to what an int can hold.
    count = static_cast<int>(std::min<std::size_t>(pictures->urls.size(), INT32_MAX));
    return std::nullopt;
  }
  const auto& pdf = std::get<PagesConfig::Pdf>(config_.value);
  document_ = readDocument(pdf.url);
  count = document_ ? document_->pageCount() : 0;
  if (count < 1) {
    document_.reset();
    return FileSentences::unusable(pdf.url, "a PDF");
  }
  return std::nullopt;
}

// A send still queued after this finds no sink and returns before it draws anything.
void PagesInput::end() {
  sink_.reset();
  document_.reset();
  ahead_.clear();
}

void PagesInput::send() {
  if (!sink_) return;
  Shown shown;
  {
    // Copied out, so that the lock is not held through the drawing and readers on other threads
    // need not wait for it.
    const std::lock_guard hold(shownLock_);
    shown = shown_;
  }
  if (shown.count == 0) return;
  const int page = shown.page;
  auto found = ahead_.find(page);
  // A page that cannot be drawn sends nothing and is not remembered, so the next send tries it
  // again.
  Platform::PixelBuffer::Ref buffer = found != ahead_.end() ? found->second : drawPage(page);
  if (buffer) {
    ahead_[page] = buffer;
    sink_->still(StreamBase::VideoFrame{buffer, Platform::HostClock::now()}, key_);
  }
  // Keeps at most three drawn pages. Going from page 3 to 5 with 2, 3 and 4 drawn: 5 is drawn and
  // sent, 2 and 3 are dropped, 4 stays, and 6 is drawn ahead if the deck has it. The neighbours
  // come after the still is sent, so the shown page does not wait for them.
  std::erase_if(ahead_, [page](const auto& entry) { return std::abs(entry.first - page) > 1; });
  for (const int neighbour : {page + 1, page - 1}) {
    if (neighbour < 0 || neighbour >= shown.count || ahead_.contains(neighbour)) continue;
    if (auto drawn = drawPage(neighbour)) ahead_[neighbour] = std::move(drawn);
  }
}

Platform::PixelBuffer::Ref PagesInput::drawPage(int page) {
  // Counts the attempt, so a page that gives no picture counts too. Without an open document the
  // page is looked for in the picture list.
  drawn_.fetch_add(1);
  return document_ ? drawPdfPage(page) : drawPicturePage(page);
}

Platform::PixelBuffer::Ref PagesInput::drawPdfPage(int page) {
  const auto size = document_->pageSize(page);
  // Written as not greater than zero so that NaN is turned away too; a plain "at most zero" test
  // would let it through. Infinity passes that test and is caught by isfinite.
  if (!size || !(size->width > 0) || !(size->height > 0) || !std::isfinite(size->width) ||
      !std::isfinite(size->height)) {
    return nullptr;
  }
  const auto fitted = Pictures::fit({size->width, size->height}, canvas_);
  const int width = static_cast<int>(fitted.width);
  const int height = static_cast<int>(fitted.height);
  // Drawn by a helper process within limits: a page that would cost more is not drawn.
  const auto picture = document_->pageOnWhite(page, width, height);
  if (!picture) return nullptr;
  // No white is laid down here, as the helper's picture already has the page on white.
  return Pictures::drawn(width, height, nullptr, [&](Platform::DrawContext& context) {
    context.drawImage(**picture, {0, 0, static_cast<double>(width), static_cast<double>(height)},
                      Platform::DrawContext::Blend::normal, bestFilter);
  });
}

Platform::PixelBuffer::Ref PagesInput::drawPicturePage(int page) {
  const auto* pictures = std::get_if<PagesConfig::Pictures>(&config_.value);
  if (pictures == nullptr || page < 0 || static_cast<std::size_t>(page) >= pictures->urls.size()) {
    return nullptr;
  }
  // On a 1920 by 1080 canvas this is 1920, whichever way the picture lies; the size it is drawn at
  // is settled by the fit below.
  const auto longest = static_cast<int>(std::max(canvas_.width, canvas_.height));
  const auto picture = Pictures::image(pictures->urls[static_cast<std::size_t>(page)], longest);
  if (!picture) return nullptr;
  const auto fitted = Pictures::fit(
      {static_cast<double>(picture->width()), static_cast<double>(picture->height())}, canvas_);
  return Pictures::drawn(static_cast<int>(fitted.width), static_cast<int>(fitted.height), nullptr,
                         [&](Platform::DrawContext& context) {
                           // The white goes first, so transparent parts of the picture show paper.
                           fillWhite(context);
                           context.drawImage(*picture,
                                             {0, 0, static_cast<double>(context.width()),
                                              static_cast<double>(context.height())},
                                             Platform::DrawContext::Blend::normal, bestFilter);
                         });
}

}  // namespace InputKit
