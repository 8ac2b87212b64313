#pragma once

#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "StreamBase/LayerID.h"
#include "StreamBase/SourceID.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class AspectRoom;
class PageHost;
class PartChooser;
class QovButton;

// The browse window's content: the page's history, reload and address, choosing the part of
// the page the layer shows, hearing it here, what viewers hear and see of it, its notices, and
// the page itself. What it shows of the page (address, history, running, on air, the part seen,
// hearing) is read rather than observed, twice a second while shown. Main queue only; the rig
// outlives it.
class BrowseView final : public QWidget {
 public:
  static constexpr double everySeconds = 0.5;

  BrowseView(Studio::Rig& rig, StreamBase::SourceID source,
             std::optional<StreamBase::LayerID> layer, QWidget* parent = nullptr);

  // Reads the page and the layer again; the timer's work.
  void refresh();
  // The part of the page shown now, in fractions of the page.
  const QRectF& part() const { return part_; }
  // The page host while the page runs; null otherwise.
  PageHost* host() const { return host_; }
  // The part chooser while it is on; null otherwise.
  PartChooser* chooser() const { return chooser_; }

  // Selects the layer in the live window and brings the first other visible window that can be
  // the main one to the front: where the layer's sound is turned on.
  static void showSoundControl(Studio::Rig& rig, const std::optional<StreamBase::LayerID>& layer);

 private:
  QWidget* toolbar();
  QWidget* viewersHear();
  void submit();
  void choose();
  void refreshTitle(bool running, bool onAir);
  void refreshPage(bool running);
  // The chooser over the page while choosing with a layer, following the layer's crop.
  void refreshChooser();
  // The part the layer shows of a page of that size; the whole page while choosing, without a
  // layer, or when the layer shows none of it.
  QRectF partShown(double pageWidth, double pageHeight) const;

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const std::optional<StreamBase::LayerID> layer_;
  std::optional<std::string> said_;
  bool choosing_ = false;
  // The page's address when last read; none before the first reading.
  std::optional<std::string> address_;
  QRectF part_{0, 0, 1, 1};

  QovButton* back_;
  QovButton* forward_;
  QovButton* reload_;
  QWidget* field_;
  QLineEdit* typed_;
  QovButton* choose_ = nullptr;
  QovButton* whole_ = nullptr;
  QovButton* hear_;
  QLabel* soundWords_;
  QWidget* soundLink_;
  QVBoxLayout* titleSlot_;
  QWidget* title_ = nullptr;
  std::optional<QString> titleState_;
  QLabel* saidLine_;
  QLabel* chooseNote_;
  AspectRoom* room_;
  QLabel* starting_;
  PageHost* host_ = nullptr;
  PartChooser* chooser_ = nullptr;
  std::int64_t pictureGiven_ = -1;
};

}  // namespace QovVovividir
