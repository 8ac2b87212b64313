#pragma once

#include <QWidget>

namespace QovVovividir {

// One kind's section of the media controls, redrawn from the studio at each of their re-reads.
class MediaSection : public QWidget {
 public:
  using QWidget::QWidget;
  virtual void refresh() = 0;
};

}  // namespace QovVovividir
