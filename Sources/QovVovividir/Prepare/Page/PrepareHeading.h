#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace QovVovividir {

// The heading of a Prepare page: its title in 24 pt bold over a line that says what the page
// is for, and an optional view of the owner's at the trailing edge, top-aligned with the title.
// The texts are shown as plain text.
class PrepareHeading final : public QWidget {
 public:
  PrepareHeading(const QString& title, const QString& detail, QWidget* trailing = nullptr,
                 QWidget* parent = nullptr);

  QString title() const;
  QString detail() const;

 private:
  QLabel* title_;
  QLabel* detail_;
};

}  // namespace QovVovividir
