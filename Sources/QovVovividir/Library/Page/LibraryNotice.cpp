/*
 * Puts one notice label in a container whose top margin makes the gap above the sentence.
 */
#include "QovVovividir/Library/Page/LibraryNotice.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"

namespace QovVovividir {

QWidget* libraryNotice(const QString& text) {
  // Made without a parent: the caller has to place it in a layout or delete it.
  auto* notice = new QWidget;
  auto* column = new QVBoxLayout(notice);
  column->setContentsMargins(0, 8, 0, 0);
  QLabel* line = noticeText(text, Theme::secondaryText(), true, notice);
  line->setObjectName("library.notice");
  column->addWidget(line);
  return notice;
}

}  // namespace QovVovividir
