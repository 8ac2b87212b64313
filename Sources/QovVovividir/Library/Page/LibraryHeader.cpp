/*
 * Builds the row once and afterwards changes it from one snapshot of the board and the page's
 * state. The read step fills shown_, and show takes the message, spinner, check button and field
 * text from that copy. Input runs the other way: a press asks the board for a check, and typing
 * goes into the state's search, which comes back through the same snapshot.
 */
#include "QovVovividir/Library/Page/LibraryHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/SearchField.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Page/OnlineLine.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 36;

// The title colour is part of the style, so a change of colour means setting a whole new style;
// kind and height stay the same here.
QovButtonStyle checkStyle(const QColor& title) {
  return {QovButtonStyle::Kind::secondary, buttonHeight, false, title};
}

}  // namespace

LibraryHeader::LibraryHeader(Platform::MainQueue& main,
                             std::shared_ptr<Studio::LibraryBoard> board,
                             std::shared_ptr<LibraryState> state, QWidget* parent)
    : QWidget(parent),
      board_(std::move(board)),
      state_(std::move(state)),
      used_(new OneLineText({}, Theme::body(), Theme::secondaryText(), 1, this)),
      spinner_(new ActivitySpinner(main, Theme::secondaryText(), this)),
      check_(new QovButton({}, checkStyle(Theme::text()), this)) {
  auto* title = new QLabel("Library", this);
  title->setTextFormat(Qt::PlainText);
  title->setFont(Theme::font(28, Theme::Weight::bold));
  used_->setObjectName("library.used");
  used_->setVisible(false);
  spinner_->setObjectName("library.checking");
  spinner_->setVisible(false);
  check_->setObjectName("library.check");
  check_->setToolTip("Check for changes now");
  check_->setMaximumWidth(checkWidest);
  auto* search = new SearchField("Search the library", "library.search", this);
  search->setFixedWidth(searchWidth);
  search_ = search->field();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addStretch(1);
  // The message gives way first when the row is narrow: it is cut at its end.
  row->addWidget(used_, 0, Qt::AlignVCenter);
  row->addWidget(spinner_, 0, Qt::AlignVCenter);
  row->addWidget(check_, 0, Qt::AlignVCenter);
  row->addWidget(search, 0, Qt::AlignVCenter);

  // A check already running makes this one answer at once, so a press never starts a second.
  QObject::connect(check_, &QAbstractButton::clicked, this, [this] { board_->check(); });
  // When show sets the field, this fires too and writes back the text the state already holds. The
  // state stores an equal value silently, so the round ends there.
  QObject::connect(search_, &QLineEdit::textChanged, this,
                   [this](const QString& text) { state_->search.set(text.toStdString()); });

  observations_.follow(
      main,
      [this] {
        shown_ = {board_->isChecking.get(), board_->isOffline.get(), board_->note.get(),
                  state_->used.get(), state_->search.get()};
      },
      [this] { show(shown_); });
}

void LibraryHeader::show(const Shown& shown) {
  // Visibility follows whether a message is present, not whether it has words: an empty string
  // leaves a visible line without text.
  used_->setText(QString::fromStdString(shown.used.value_or(std::string())));
  used_->setVisible(shown.used.has_value());
  spinner_->setVisible(shown.checking);

  const OnlineLine online = onlineLine(shown.offline, shown.note);
  online.label.applyTo(*check_);
  check_->setButtonStyle(checkStyle(online.colour));
  // While a check runs offline, the spinner turns and the button cannot be pressed, yet it still
  // reads as offline in amber.
  check_->setEnabled(!shown.checking);

  // Written back only when it differs, so the cursor stays where the operator types.
  const QString search = QString::fromStdString(shown.search);
  if (search_->text() != search) search_->setText(search);
}

}  // namespace QovVovividir
