#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class FirstThatFits;

// Recordings that could be sent another time, shown dimmed: the label in capitals over one row
// of the services, each `width` wide (its still, its name on one line, its day and time), the
// row of the first two only when all of them do not fit the width offered. They are no
// buttons. With no services it is hidden, label and all. Main queue only.
class DimRecordings final : public QWidget {
 public:
  static constexpr double opacity = 0.55;

  DimRecordings(const Studio::ClipsFlow& flow, const QString& label,
                const std::vector<Studio::RecordedService>& services, int width,
                QWidget* parent = nullptr);

  // The services of the row shown at the present width.
  int shownCount() const;

 private:
  FirstThatFits* fits_ = nullptr;
  QWidget* allInRow_ = nullptr;
  int count_ = 0;
};

}  // namespace QovVovividir
