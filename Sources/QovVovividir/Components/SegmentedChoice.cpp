/*
 * Keeps the caller's callback, takes the identifier as the widget's object name, and makes a
 * button group that has the widget as its parent and so is deleted with it.
 */
#include "QovVovividir/Components/SegmentedChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <utility>

namespace QovVovividir {

SegmentedChoice::SegmentedChoice(const QString& identifier, const QStringList&, Choose choose,
                                 QWidget* parent)
    : QWidget(parent), choose_(std::move(choose)), group_(new QButtonGroup(this)) {
  setObjectName(identifier);  // FRAME: the inspector helper builds the segments
}

void SegmentedChoice::setChosen(int) {}

int SegmentedChoice::chosen() const { return -1; }

QAbstractButton* SegmentedChoice::segment(int) const { return nullptr; }

void SegmentedChoice::paintEvent(QPaintEvent*) {}

}  // namespace QovVovividir
