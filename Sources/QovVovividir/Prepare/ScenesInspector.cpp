/*
 * Sets up a card with a name field, a switch and a segmented choice, and words the choices of a
 * transition.
 */
#include "QovVovividir/Prepare/ScenesInspector.h"

#include <QLineEdit>

#include "QovVovividir/Components/SegmentedChoice.h"
#include "QovVovividir/Components/SwitchToggle.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

QString ScenesInspector::title(Choice choice) {
  // The switch has no default, so compilers can warn when a new Choice lacks a title. A value
  // outside the three falls through to an empty string.
  switch (choice) {
    case Choice::usual:
      return QStringLiteral("As usual");
    case Choice::fade:
      return QStringLiteral("Fade");
    case Choice::cut:
      return QStringLiteral("Hard cut");
  }
  return {};
}

ScenesInspector::ScenesInspector(Studio::Rig& rig, QWidget* parent)
    : PrepareCard(12, parent), rig_(rig) {
  setObjectName(QStringLiteral("scene.inspector"));  // FRAME: the inspector helper
  // The card is the parent of all three controls and deletes them with itself, so the destructor
  // has nothing to free.
  name_ = new QLineEdit(this);
  silent_ = new SwitchToggle(QStringLiteral("Silent on purpose"), true, SwitchToggle::Size::regular,
                             this);
  transition_ = new SegmentedChoice(QStringLiteral("scene.transition"), {}, {}, this);
}

ScenesInspector::~ScenesInspector() = default;

void ScenesInspector::refresh() {}

SegmentedChoice* ScenesInspector::sound(const StreamBase::SourceID&) const { return nullptr; }

void ScenesInspector::sendName() {}

void ScenesInspector::rebuildSoundRows() {}

}  // namespace QovVovividir
