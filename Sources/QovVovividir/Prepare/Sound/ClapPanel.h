#pragma once

#include <QPointer>
#include <QWidget>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ClapSheet;
class QovButton;

// The clap entry of a sound device's lip-sync row: "Measure with a clap…" ("sound.<id>.clap"),
// shown only while the studio finds a camera to measure the source against (its lip-sync
// camera, or else the first camera). Pressing it opens the clap wizard in a window-modal sheet
// for the source; the wizard's own way out closes it. Main queue only; the rig outlives the
// panel.
class ClapPanel final : public QWidget {
 public:
  ClapPanel(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent = nullptr);
  ~ClapPanel() override;

  // The wizard open now; none while closed.
  ClapSheet* sheet() const;

 private:
  void open();
  void close();

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  QovButton* button_;
  QPointer<ClapSheet> sheet_;
  Observations observations_;
};

}  // namespace QovVovividir
