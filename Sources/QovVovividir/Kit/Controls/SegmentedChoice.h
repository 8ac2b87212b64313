#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace QovVovividir {

// A row of segments of which one is chosen, on a control-coloured strip: a click on a segment
// tells `choose` its position and changes nothing by itself; the owner shows what the model
// then holds with `setChosen`, so a refused choice springs back. A click on the segment already
// chosen chooses nothing new and tells no one. Each segment is named the identifier, "." and
// its title, which is also its accessible name. Main queue only.
class SegmentedChoice final : public QWidget {
 public:
  using Choose = std::function<void(int position)>;

  SegmentedChoice(const QString& identifier, const QStringList& titles, Choose choose,
                  QWidget* parent = nullptr);

  // Marks that segment as chosen (none outside the segments) without telling `choose`.
  void setChosen(int position);
  // The segment marked chosen; -1 when none is.
  int chosen() const;
  QAbstractButton* segment(int position) const;
  int count() const { return static_cast<int>(segments_.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Choose choose_;
  QButtonGroup* group_;
  std::vector<QAbstractButton*> segments_;
};

}  // namespace QovVovividir
