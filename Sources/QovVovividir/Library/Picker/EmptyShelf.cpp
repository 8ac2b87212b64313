/*
 * Keeps a sentence and an optional button in step with the board. The follower's first closure
 * works out the words from the board and its second passes them to present(), which creates, keeps
 * or deletes the button. A press builds the shelf's page address and hands it to the desktop to
 * open.
 */
#include "QovVovividir/Library/Picker/EmptyShelf.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"

namespace QovVovividir {

EmptyShelf::EmptyShelf(Platform::MainQueue& main, std::shared_ptr<Studio::LibraryBoard> board,
                       Studio::LibraryShelf shelf, std::optional<Platform::Url> webURL,
                       QWidget* parent)
    : QWidget(parent),
      board_(std::move(board)),
      shelf_(shelf),
      webURL_(std::move(webURL)),
      sentence_(noticeText({}, Theme::secondaryText(), true, this)) {
  sentence_->setObjectName("librarypick.empty");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(sentence_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Shared by both closures: the first fills it, the second shows it.
  auto read = std::make_shared<EmptyShelfWords>();
  observations_.follow(
      main,
      [this, read] {
        *read = emptyShelfWords(shelf_, hasListing(board_->contents, shelf_),
                                !board_->picturesOn(shelf_).empty());
      },
      [this, read] { present(*read); });
}

void EmptyShelf::present(const EmptyShelfWords& words) {
  words_ = words;
  sentence_->setText(QString::fromStdString(words.sentence));
  const bool offered = words.button.has_value() && webURL_.has_value();
  if (!offered) {
    delete button_;
    // Cleared because present() runs again and tests the pointer.
    button_ = nullptr;
    return;
  }
  // A button that already has the right title stays, so a board change does not take the focus or
  // a press under way from it.
  if (button_ != nullptr && button_->text() == QString::fromStdString(*words.button)) return;
  delete button_;
  button_ = new QovButton(*words.button, QovButtonStyle{QovButtonStyle::Kind::secondary, 28, false},
                          this);
  button_->setObjectName("librarypick.make");
  button_->setSymbol("arrow.up.right.square", SymbolPlace::after);
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] {
    // The address is const and was checked before the button was made, so it holds a value at
    // every press.
    const Platform::Url page = shelfPage(*webURL_, shelf_);
    QDesktopServices::openUrl(QUrl(QString::fromStdString(page.absoluteString)));
  });
  // The cast relies on the constructor having installed a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addWidget(button_, 0, Qt::AlignLeft);
}

}  // namespace QovVovividir
