/*
 * Builds the thumbnail row of the stream form and answers its clicks. Control starts in
 * makeThumbnailRow, which connects the box and the two buttons to methods of the form. A picked
 * file goes into the plan through the rig and nothing here repaints the box for it. Showing the
 * file and opening the design page go out through the desktop actions.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Stream/StreamForm.h"
#include "QovVovividir/ThisSunday/Stream/ThumbnailBox.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 36;
constexpr int rowSpacing = 12;
constexpr int captionSpacing = 6;

QovButton* thumbnailButton(const char* title, const char* symbol, const char* identifier,
                           QWidget* parent) {
  auto* button =
      new QovButton(title, {QovButtonStyle::Kind::secondary, buttonHeight, false}, parent);
  button->setSymbol(symbol, false);
  button->setObjectName(QString::fromUtf8(identifier));
  return button;
}

}  // namespace

// Sets `thumbnail_`, `choose_` and `make_`, so it has to run before they are used. The form is the
// context of the connections, which therefore end with it.
QWidget* StreamForm::makeThumbnailRow() {
  auto* holder = new QWidget(this);
  QLabel* caption = sheetText(smallText(), Theme::secondaryText(), holder);
  caption->setText(QString::fromUtf8(thumbnailCaption));
  thumbnail_ = new ThumbnailBox(rig_.main(), holder);
  QObject::connect(thumbnail_, &QAbstractButton::clicked, this, [this] { showThumbnail(); });
  choose_ = thumbnailButton("Choose picture", "photo", "sunday.thumbnail.choose", holder);
  QObject::connect(choose_, &QAbstractButton::clicked, this, [this] { choosePicture(); });
  make_ = thumbnailButton("Make a thumbnail", "photo.badge.plus", "sunday.thumbnail.make", holder);
  make_->setToolTip(QString::fromUtf8(makeHelp));
  QObject::connect(make_, &QAbstractButton::clicked, this, [this] { makeThumbnail(); });

  auto* row = new QHBoxLayout;
  row->setSpacing(rowSpacing);
  row->addWidget(thumbnail_, 0, Qt::AlignVCenter);
  row->addWidget(choose_, 0, Qt::AlignVCenter);
  row->addWidget(make_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(captionSpacing);
  column->addWidget(caption);
  column->addLayout(row);
  return holder;
}

// The path is added under the base address's own (a last name without a slash is taken as a
// folder too); whatever query the base had gives way to the one the page needs.
QUrl StreamForm::designUrl(const QUrl& web) {
  QUrl page = web;
  // Read encoded and set back in tolerant mode, so that an escape such as %2F in the base path
  // stays an escape instead of becoming a separator.
  QString path = page.path(QUrl::FullyEncoded);
  // The paths /app and /app/ both become /app/rozuva/designs, and an empty path becomes
  // /rozuva/designs.
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  page.setPath(path + QStringLiteral("rozuva/designs"), QUrl::TolerantMode);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("new"), QStringLiteral("1"));
  page.setQuery(query);
  return page;
}

// Asks the plan afresh instead of using `read_`. Without a thumbnail, or with one whose address
// gives no file path, the click does nothing.
void StreamForm::showThumbnail() {
  if (const std::optional<Platform::Url> stored = rig_.sunday().thumbnail()) {
    if (const std::optional<std::filesystem::path> file = stored->filePath()) {
      desktop_.showFile(*file);
    }
  }
}

void StreamForm::choosePicture() {
  FilePicker::pick(
      this, QString::fromUtf8(pickerTitle),
      {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/heic")},
      false, [this](const std::vector<std::filesystem::path>& chosen) {
        // An empty choice leaves the plan's thumbnail as it is.
        if (chosen.empty()) return;
        rig_.sunday().setThumbnail(Platform::Url::fromFilePath(chosen.front()));
      });
  // The dialog's confirming button says what the choice is for.
  const QList<QFileDialog*> dialogs = findChildren<QFileDialog*>(
      QString::fromUtf8(FilePicker::dialogId), Qt::FindDirectChildrenOnly);
  // Children are listed in the order they were added, so the last match is the dialog just made.
  // When none is found the button keeps its usual words.
  if (!dialogs.isEmpty())
    dialogs.last()->setLabelText(QFileDialog::Accept, QString::fromUtf8(pickerTitle));
}

void StreamForm::makeThumbnail() {
  // Uses the address from the form's last read; without one the click does nothing.
  if (read_.web) desktop_.openAddress(designUrl(*read_.web));
}

}  // namespace QovVovividir
