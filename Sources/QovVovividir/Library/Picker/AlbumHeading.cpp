/*
 * Lays out the row once and then only refreshes it for whichever album is open. The two callbacks
 * are wired straight to the buttons' clicks, so the row keeps no picking state of its own. The
 * title starts empty and the whole-album button starts plain, so show() has to run before the row
 * says anything about an album.
 */
#include "QovVovividir/Library/Picker/AlbumHeading.h"

#include <QHBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 28;

}  // namespace

AlbumHeading::AlbumHeading(const PickerWords& words, std::function<void()> back,
                           std::function<void()> whole, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* all =
      new QovButton(words.back, {QovButtonStyle::Kind::secondary, buttonHeight, false}, this);
  all->setObjectName("library.all");
  all->setSymbol("chevron.left", false);
  QObject::connect(all, &QAbstractButton::clicked, this, std::move(back));
  row->addWidget(all, 0, Qt::AlignVCenter);
  title_ = new OneLineText({}, Theme::controlTitle(), Theme::text(), 1, this);
  // Stretch 1 against the buttons' 0 gives the title the spare width and keeps the whole-album
  // button at the far end.
  row->addWidget(title_, 1, Qt::AlignVCenter);
  whole_ =
      new QovButton(words.whole, {QovButtonStyle::Kind::secondary, buttonHeight, false}, this);
  whole_->setObjectName("library.whole");
  QObject::connect(whole_, &QAbstractButton::clicked, this, std::move(whole));
  row->addWidget(whole_, 0, Qt::AlignVCenter);
}

void AlbumHeading::show(const std::string& title, std::size_t pictures, bool whole) {
  title_->setText(QString::fromStdString(title));
  // A lone picture already comes chosen from AlbumPicking::show, so the whole album would add
  // nothing.
  whole_->setVisible(pictures >= 2);
  whole_->setButtonStyle({whole ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary,
                          buttonHeight, false});
  whole_->setSymbol(whole ? "checkmark" : "square.stack", false);
}

}  // namespace QovVovividir
