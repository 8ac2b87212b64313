/*
 * Puts fixed-size example tiles in a row whose width follows from the two tile widths given, so
 * that a caller can offer several sizes and choose by fit.
 */
#include "QovVovividir/After/Detail/SentArt.h"

#include <QHBoxLayout>

#include "QovVovividir/After/Clips/Welcome/PhoneArt.h"
#include "QovVovividir/After/Clips/Welcome/PostArt.h"

namespace QovVovividir {

SentArt::SentArt(int phone, int post, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // The numbers choose the pictures "clip-1" to "clip-3".
  for (int number = 1; number <= 3; ++number) {
    row->addWidget(new PhoneArt(number, phone), 0, Qt::AlignVCenter);
  }
  row->addWidget(new PostArt(QStringLiteral("post-verse"), post), 0, Qt::AlignVCenter);
  row->addWidget(new PostArt(QStringLiteral("post-quote"), post), 0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace QovVovividir
