/*
 * Lays out the title, picture and closing row in a fixed width, with the picture's size worked out
 * from the sheet's. Every way of closing meets in reject, which puts the dialog down before
 * telling the owner through the close action.
 */
#include "QovVovividir/Library/Page/PictureSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/SheetLook.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

constexpr int padding = 24;
constexpr double pictureAspect = 16.0 / 9.0;
constexpr double pictureCornerRadius = 10;

}  // namespace

PictureSheet::PictureSheet(PreviewSource previews, Inputs inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
  makeSheet(*this, sheetWidth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(12);
  // The width left between the paddings: 720 - 2 * 24 = 672.
  const int inner = sheetWidth - 2 * padding;

  auto* title = new OneLineText(QString::fromStdString(inputs_.title), Theme::panelTitle(),
                                Theme::text(), 1, this);
  title->setFixedWidth(inner);
  column->addWidget(title);

  picture_ = new PreviewImage(std::move(previews), this);
  picture_->setAspect(pictureAspect);
  picture_->setCornerRadius(pictureCornerRadius);
  // The aspect has to be set before this asks for the height: 672 * 9 / 16 = 378.
  picture_->setFixedSize(inner, picture_->heightForWidth(inner));
  // The sheet's pictures are not versioned: the store keeps one copy per address.
  picture_->setPicture(inputs_.address, "", inputs_.file);
  column->addWidget(picture_);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* note = new OneLineText(QString::fromStdString(inputs_.note), Theme::body(),
                               Theme::secondaryText(), 1, this);
  note->setObjectName("picture.note");
  // An empty note is hidden, and the stretch after it still keeps the button at the right end.
  note->setVisible(!inputs_.note.empty());
  row->addWidget(note, 1);
  row->addStretch();
  auto* close = new QovButton("Close", {QovButtonStyle::Kind::secondary, 36, false}, this);
  close->setObjectName("design.close");
  QObject::connect(close, &QAbstractButton::clicked, this, [this] { reject(); });
  row->addWidget(close, 0, Qt::AlignVCenter);
  column->addLayout(row);
}

void PictureSheet::reject() {
  // The owner's action may end the sheet: nothing of it is touched after.
  const std::function<void()> close = inputs_.close;
  // The base call comes first because the page's close action clears the look, and the page
  // deletes its sheet once it sees no look. An empty action is skipped, since calling an empty
  // std::function throws.
  QDialog::reject();
  if (close) close();
}

}  // namespace QovVovividir
