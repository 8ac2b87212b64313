#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "InputKit/Adapters/Page/BrowseGeometry.h"
#include "InputKit/Adapters/Page/PageKey.h"
#include "InputKit/Contract/BrowseView.h"
#include "Platform/Draw/Geometry.h"
#include "Platform/Files/Url.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Engine/InputTap.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Inputs/Media/Playback.h"

namespace Studio {

// The controls of the running inputs behind the layers: turning a deck's pages, playing and
// seeking a video, browsing a web page; and what the views ask of a source while it runs.
// The engine runs an input only while Live or Next needs it (or it is kept running on
// request), so a control sent to a source that is not running, or whose input lacks the
// capability, does nothing, and a question about it gives its empty answer. The input of the
// source's current revision is the one controlled. Main queue only.
class MediaControls {
 public:
  explicit MediaControls(StreamEngine::ServiceRunner& runner) : runner_(runner) {}

  // The engine knows the source and its input has told a health.
  bool isRunning(const StreamBase::SourceID& id) const;
  bool isReceiving(const StreamBase::SourceID& id) const;
  // A visible top-level layer of what Live shows now draws the source; layers inside groups
  // and the side fading out do not count.
  bool isOnAir(const StreamBase::SourceID& id) const;
  void reconnect(const StreamBase::SourceID& id);
  // The web page the operator browses (none: none) keeps running meanwhile.
  void keepBrowsing(const std::optional<StreamBase::SourceID>& id);
  // Replaces the set of sources kept running; ids the engine does not know are left out, and
  // an empty set ends the request.
  void keepRunning(const std::set<StreamBase::SourceID>& ids);

  // The page shown, counted from 0, and the number of pages.
  struct Pages {
    int page = 0;
    int count = 0;
    bool operator==(const Pages&) const = default;
  };
  std::optional<Pages> pages(const StreamBase::SourceID& id) const;
  // Both keep to the deck's pages, without wrapping round; a deck without pages is left alone.
  void showPage(int page, const StreamBase::SourceID& id);
  void turnPage(const StreamBase::SourceID& id, int by);

  std::optional<Playback> playback(const StreamBase::SourceID& id) const;
  void play(const StreamBase::SourceID& id);
  void pause(const StreamBase::SourceID& id);
  // A time that is not a number or infinite asks nothing; a negative one seeks to the start.
  void seek(const StreamBase::SourceID& id, double seconds);

  // The running page's address; none when it has none.
  std::optional<std::string> address(const StreamBase::SourceID& id) const;
  bool canGoBack(const StreamBase::SourceID& id) const;
  bool canGoForward(const StreamBase::SourceID& id) const;
  void back(const StreamBase::SourceID& id);
  void forward(const StreamBase::SourceID& id);
  void reload(const StreamBase::SourceID& id);
  // Sends the running page to the address; false, sending nothing, when the source is not a
  // running web page.
  bool go(const StreamBase::SourceID& id, const Platform::Url& address);
  bool isLoading(const StreamBase::SourceID& id) const;
  std::optional<std::string> pageNotice(const StreamBase::SourceID& id) const;
  bool hasPopUp(const StreamBase::SourceID& id) const;
  void openPopUp(const StreamBase::SourceID& id);
  // The operator browses the page in that rectangle of the view, and stops.
  void browse(const StreamBase::SourceID& id, InputKit::BrowseView view,
              const Platform::Rect& showing);
  void endBrowsing(const StreamBase::SourceID& id, InputKit::BrowseView view);

  // The browse window's side of a running web page, where the window draws the page's own
  // pictures and hands it the operator's input. The pictures of the source go to `sink` too,
  // on the page's delivery thread, from its next picture on (also after it restarts), until
  // `stopBrowsePictures`: one page at a time.
  void browsePictures(const StreamBase::SourceID& id, StreamEngine::InputTap::Pictures sink);
  void stopBrowsePictures();
  // Where the page is drawn in the view it is browsed in; none when it is not a running web
  // page. The input below does nothing then.
  std::optional<InputKit::BrowseGeometry> browseGeometry(const StreamBase::SourceID& id) const;
  // `type` "mousePressed", "mouseReleased" or "mouseMoved"; `button` "left", "right",
  // "middle" or "none"; `at` in the view's points.
  void pointer(const StreamBase::SourceID& id, const std::string& type, const Platform::Point& at,
               const std::string& button, int clicks);
  void wheel(const StreamBase::SourceID& id, const Platform::Point& at, double dx, double dy);
  void sendKey(const StreamBase::SourceID& id, const InputKit::PageKey& key);
  void type(const StreamBase::SourceID& id, const std::string& text);

 private:
  // The key of the source's current revision; none when the engine does not know it.
  std::optional<StreamBase::InputKey> key(const StreamBase::SourceID& id) const;
  template <class Capability>
  std::shared_ptr<Capability> control(const StreamBase::SourceID& id) const {
    const std::optional<StreamBase::InputKey> current = key(id);
    return current ? runner_.engine().control<Capability>(*current) : nullptr;
  }

  StreamEngine::ServiceRunner& runner_;
};

}  // namespace Studio
