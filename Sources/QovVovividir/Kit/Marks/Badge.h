#pragma once

#include "QovVovividir/Kit/Text/FilledLabel.h"

namespace QovVovividir {

// The small capsule label over monitors and in rows ("NEXT", "LIVE", "ON AIR"): the title in the
// label font, spaced 0.6 pt apart, 8 pt beside it, exactly 20 pt high.
class Badge : public FilledLabel {
 public:
  Badge(const QString& title, QColor fill, QColor text, QWidget* parent = nullptr);

  // A badge's look in those colours, for a label that is a badge only at times.
  static Look look(QColor fill, QColor text);
};

}  // namespace QovVovividir
