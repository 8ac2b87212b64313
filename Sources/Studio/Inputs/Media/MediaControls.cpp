/*
 * Carries the operator's commands and the views' questions from a source's id to the input running
 * for it. Typically `key` turns the id into the key of the current revision, `control` asks the
 * engine for that input as one capability (Pageable, Playable, Browsable or WebPageInput), and the
 * call is made on the pointer that comes back. No pointer is kept between calls, so the next call
 * finds a restarted or revised input anew. A null pointer ends the call quietly. What concerns the
 * engine itself, such as keeping inputs running, goes to it directly.
 */
#include "Studio/Inputs/Media/MediaControls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Contract/Browsable.h"
#include "InputKit/Contract/Pageable.h"
#include "InputKit/Contract/Playable.h"

namespace Studio {

using InputKit::Browsable;
using InputKit::Pageable;
using InputKit::Playable;
using InputKit::WebPageInput;
using StreamBase::SourceID;

// Read afresh at each call, because the key belongs to one revision of the source and a key kept
// from before could name an older one.
std::optional<StreamBase::InputKey> MediaControls::key(const SourceID& id) const {
  const std::optional<InputKit::SourceEntry> entry = runner_.engine().sources().entry(id);
  if (!entry) return std::nullopt;
  return entry->key();
}

// Any health counts, also one that says nothing arrives; `isReceiving` is the stricter question.
bool MediaControls::isRunning(const SourceID& id) const {
  const std::optional<StreamBase::InputKey> current = key(id);
  return current && runner_.engine().health(*current).has_value();
}

bool MediaControls::isReceiving(const SourceID& id) const {
  const std::optional<StreamBase::InputKey> current = key(id);
  if (!current) return false;
  const std::optional<StreamBase::InputHealth> health = runner_.engine().health(*current);
  // No health yet counts as not receiving. The NDI looks rely on this answer to leave alone an
  // input that still gets pictures though its name is not listed.
  return health && health->kind() == StreamBase::InputHealth::Case::receiving;
}

bool MediaControls::isOnAir(const SourceID& id) const {
  const auto& layers = runner_.controller().state().live.side.composition.layers;
  return std::any_of(layers.begin(), layers.end(), [&](const SceneCore::Layer& layer) {
    // Null for a layer whose content is not a picture, so the null test below has to come before
    // `source` is read.
    const auto* picture = layer.content.as<SceneCore::LayerContent::PictureCase>();
    return layer.visible && picture != nullptr && picture->source == id;
  });
}

void MediaControls::reconnect(const SourceID& id) { runner_.engine().reconnect(id); }

void MediaControls::keepBrowsing(const std::optional<SourceID>& id) {
  runner_.engine().keepBrowsing(id);
}

void MediaControls::keepRunning(const std::set<SourceID>& ids) {
  StreamEngine::StreamEngine::Keys keys;
  for (const SourceID& id : ids) {
    // The engine takes keys, so the set holds the revisions that are current at this call.
    if (const std::optional<StreamBase::InputKey> current = key(id)) keys.insert(*current);
  }
  runner_.engine().keepRunning(std::move(keys));
}

std::optional<MediaControls::Pages> MediaControls::pages(const SourceID& id) const {
  const std::shared_ptr<Pageable> deck = control<Pageable>(id);
  if (!deck) return std::nullopt;
  return Pages{deck->page(), deck->pageCount()};
}

void MediaControls::showPage(int page, const SourceID& id) {
  const std::shared_ptr<Pageable> deck = control<Pageable>(id);
  if (!deck) return;
  const int count = deck->pageCount();
  // Pages count from 0: with 5 pages, 9 shows page 4 and -2 shows page 0. The deck must have pages
  // first, since std::clamp is undefined when its upper bound (here -1) is below its lower one.
  if (count > 0) deck->show(std::clamp(page, 0, count - 1));
}

void MediaControls::turnPage(const SourceID& id, int by) {
  const std::shared_ptr<Pageable> deck = control<Pageable>(id);
  if (!deck) return;
  const int count = deck->pageCount();
  if (count <= 0) return;
  // Summed wide, so that a turn by the largest numbers saturates instead of wrapping.
  const std::int64_t wanted = std::int64_t{deck->page()} + by;
  // The clamp brings the sum into 0 to count - 1, so the cast to int loses nothing. From page 3 of
  // 5, a turn by 4 wants 7 and shows 4; a turn by -10 shows 0.
  deck->show(static_cast<int>(std::clamp<std::int64_t>(wanted, 0, count - 1)));
}

std::optional<Playback> MediaControls::playback(const SourceID& id) const {
  const std::shared_ptr<Playable> video = control<Playable>(id);
  if (!video) return std::nullopt;
  // Values copied at this moment: they do not follow the video, so a view showing the time has to
  // ask again.
  return Playback{video->isPlaying(), video->position(), video->duration()};
}

void MediaControls::play(const SourceID& id) {
  if (const std::shared_ptr<Playable> video = control<Playable>(id)) video->play();
}

void MediaControls::pause(const SourceID& id) {
  if (const std::shared_ptr<Playable> video = control<Playable>(id)) video->pause();
}

void MediaControls::seek(const SourceID& id, double seconds) {
  // This has to come before the std::max below, which would hand a NaN through unchanged, as it
  // would positive infinity.
  if (!std::isfinite(seconds)) return;
  if (const std::shared_ptr<Playable> video = control<Playable>(id)) {
    // -3.5 becomes 0. No upper bound is applied here, so a time past the end reaches the video as
    // it is.
    video->seek(std::max(seconds, 0.0));
  }
}

std::optional<std::string> MediaControls::address(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  if (!page) return std::nullopt;
  std::string shown = page->address();
  // Empty becomes none so that `InputActions::address` falls back to the saved address; an empty
  // string would count as an answer there.
  if (shown.empty()) return std::nullopt;
  return shown;
}

bool MediaControls::canGoBack(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  return page && page->canGoBack();
}

bool MediaControls::canGoForward(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  return page && page->canGoForward();
}

void MediaControls::back(const SourceID& id) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->back();
}

void MediaControls::forward(const SourceID& id) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->forward();
}

void MediaControls::reload(const SourceID& id) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->reload();
}

bool MediaControls::go(const SourceID& id, const Platform::Url& address) {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  if (!page) return false;
  page->go(address);
  // True means that the address was handed to the page, not that it has loaded. `InputActions::go`
  // turns false into its sentence for an input that is not running.
  return true;
}

bool MediaControls::isLoading(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  return page && page->isLoading();
}

std::optional<std::string> MediaControls::pageNotice(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  // A page without a notice and a source without a running page give the same none.
  return page ? page->notice() : std::nullopt;
}

bool MediaControls::hasPopUp(const SourceID& id) const {
  const std::shared_ptr<Browsable> page = control<Browsable>(id);
  return page && page->popUp().has_value();
}

void MediaControls::openPopUp(const SourceID& id) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->openPopUp();
}

void MediaControls::browse(const SourceID& id, InputKit::BrowseView view,
                           const Platform::Rect& showing) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->browse(view, showing);
}

void MediaControls::endBrowsing(const SourceID& id, InputKit::BrowseView view) {
  if (const std::shared_ptr<Browsable> page = control<Browsable>(id)) page->endBrowsing(view);
}

// Registered with the engine under the source's id rather than on the input found now, which is
// how the watch can outlast a restart of the page.
void MediaControls::browsePictures(const SourceID& id, StreamEngine::InputTap::Pictures sink) {
  runner_.engine().watchBrowsed(id, std::move(sink));
}

// There is one such watch at a time, so stopping needs no id: none and a null sink replace
// whatever was set.
void MediaControls::stopBrowsePictures() { runner_.engine().watchBrowsed(std::nullopt, nullptr); }

std::optional<InputKit::BrowseGeometry> MediaControls::browseGeometry(const SourceID& id) const {
  // From here on the concrete WebPageInput is asked for, as the geometry and the page's raw input
  // are reached through it; a source that is merely Browsable gets none.
  const std::shared_ptr<WebPageInput> page = control<WebPageInput>(id);
  if (!page) return std::nullopt;
  return page->geometry();
}

void MediaControls::pointer(const SourceID& id, const std::string& type,
                            const Platform::Point& at, const std::string& button, int clicks) {
  // The shared pointer holds the input until the call is over, so it cannot be destroyed while its
  // page handles the event.
  if (const std::shared_ptr<WebPageInput> page = control<WebPageInput>(id)) {
    page->page().pointer(type, at, button, clicks);
  }
}

void MediaControls::wheel(const SourceID& id, const Platform::Point& at, double dx, double dy) {
  if (const std::shared_ptr<WebPageInput> page = control<WebPageInput>(id)) {
    page->page().wheel(at, dx, dy);
  }
}

void MediaControls::sendKey(const SourceID& id, const InputKit::PageKey& key) {
  if (const std::shared_ptr<WebPageInput> page = control<WebPageInput>(id)) page->page().key(key);
}

void MediaControls::type(const SourceID& id, const std::string& text) {
  if (const std::shared_ptr<WebPageInput> page = control<WebPageInput>(id)) {
    page->page().insertText(text);
  }
}

}  // namespace Studio
