#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "StreamBase/LayerID.h"
#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The one browse window of the application: a web-page source's page, under the operator's
// mouse and keys, in a top-level window of its own. Opening it for what it shows already only
// brings it forward; opening it for another source or layer turns hearing the page before off,
// keeps the new page running while it is browsed, retitles it and gives it fresh content at its
// first size. Closing it turns hearing off, lets the page stop when no scene needs it, and
// forgets the window: the next `open` makes a new one. Main queue only.
class BrowseWindow final : public QWidget {
 public:
  // Its size whenever it turns to a source, and the least it may be made.
  static constexpr int firstWidth = 1180;
  static constexpr int firstHeight = 800;
  static constexpr int leastWidth = 640;
  static constexpr int leastHeight = 480;

  // Shows the one shared browse window for `source` (a web-page source) and `layer`.
  static void open(Studio::Rig& rig, const StreamBase::SourceID& source,
                   std::optional<StreamBase::LayerID> layer);
  // The one browse window while it exists.
  static BrowseWindow* shown();
  // Closes the window when it shows a page of that studio, which is about to close: its timer
  // and its page must not outlive the studio they read.
  static void closeFor(const Studio::Rig& rig);

  const std::optional<StreamBase::SourceID>& source() const { return source_; }
  const std::optional<StreamBase::LayerID>& layer() const { return layer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  BrowseWindow();

  void turnTo(Studio::Rig& rig, const StreamBase::SourceID& source,
              std::optional<StreamBase::LayerID> layer);
  // Puts the window at its first size, centred where the platform lets a window place itself.
  void placeAnew();
  void bringForward();
  void dropContent();

  std::optional<StreamBase::SourceID> source_;
  std::optional<StreamBase::LayerID> layer_;
  Studio::Rig* rig_ = nullptr;
  std::function<void()> stopHearing_ = [] {};
  QWidget* content_ = nullptr;

  static QPointer<BrowseWindow> shown_;
};

}  // namespace QovVovividir
