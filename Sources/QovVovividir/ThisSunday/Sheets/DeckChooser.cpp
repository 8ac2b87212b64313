/*
 * Ties the deck list, the problem row and the buttons to two sources of state: the board, which
 * knows the decks, and a shared choice, which knows what is picked and how its download fares.
 * Clicks change only those sources. Reading copies their state into members, and presenting draws
 * from these copies, so a row shows as chosen only after the choice has changed and been read
 * back. Using a deck goes through the choice, which can outlive the sheet.
 */
#include "QovVovividir/ThisSunday/Sheets/DeckChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Library/Page/BoardPreviews.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/ThisSunday/Sheets/DeckChoice.h"
#include "QovVovividir/ThisSunday/Sheets/DeckRow.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 36;
constexpr int rowSpacing = 8;

QovButton* button(const char* title, QovButtonStyle::Kind kind, const char* identifier,
                  QWidget* parent) {
  auto* made = new QovButton(title, {kind, buttonHeight, false}, parent);
  made->setObjectName(QString::fromUtf8(identifier));
  return made;
}

}  // namespace

// The `board` parameter is empty once moved into `board_`, so the previews are made from the
// member. That relies on `board_` being declared before `previews_` in the class, since members
// are initialised in that order.
DeckChooser::DeckChooser(Studio::Rig& rig, std::shared_ptr<Studio::LibraryBoard> board,
                         const Platform::Observable<SignInAction>& signInAgain, Close close,
                         QWidget* parent)
    : SheetDialog(sheetWidth, std::move(close), parent),
      rig_(rig),
      board_(std::move(board)),
      previews_(boardPreviews(rig.main(), *board_)),
      choice_(std::make_shared<DeckChoice>()) {
  setObjectName(QStringLiteral("deck.chooser"));
  setFont(Theme::body());

  auto* heading = new QVBoxLayout;
  heading->setSpacing(4);
  heading->addWidget(new OneLineText(QStringLiteral("Which slides are you using?"),
                                     Theme::panelTitle(), Theme::text(), 1, this));
  sundayLine_ = new OneLineText(QString(), Theme::body(), Theme::secondaryText(), 1, this);
  heading->addWidget(sundayLine_);

  auto* listed = new QWidget;
  list_ = new QVBoxLayout(listed);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(rowSpacing);
  empty_ = sheetText(Theme::body(), Theme::secondaryText(), listed);
  empty_->setText(QString::fromUtf8(noDecks));
  empty_->setWordWrap(true);
  list_->addWidget(empty_);
  // The rows go in above this.
  list_->addStretch(1);
  QScrollArea* scroll = cardScroll(listed, this);
  // The list scrolls inside a fixed height, so the number of decks does not change the height of
  // the sheet.
  scroll->setFixedHeight(listHeight);

  problemRow_ = new QWidget(this);
  auto* problemColumn = new QVBoxLayout(problemRow_);
  problemColumn->setContentsMargins(0, 0, 0, 0);
  problemColumn->setSpacing(12);
  problemText_ = noticeText(QString(), Theme::amber(), true, problemRow_);
  problemText_->setObjectName(QStringLiteral("deck.problem"));
  problemColumn->addWidget(problemText_);
  problemColumn->addWidget(new SignInAgain(rig.main(), signInAgain, problemRow_), 0, Qt::AlignLeft);

  auto* approval = new QHBoxLayout;
  approval->setSpacing(12);
  QLabel* approves = sheetText(Theme::body(), Theme::secondaryText(), this);
  approves->setText(QStringLiteral("A deck can be used once someone approves it in Quillory."));
  approves->setWordWrap(true);
  approval->addWidget(approves, 1, Qt::AlignVCenter);
  check_ = button("Check again", QovButtonStyle::Kind::secondary, "deck.check", this);
  check_->setSymbol("arrow.clockwise", false);
  // The board carries the check on when the sheet goes; the list follows what it reads.
  connect(check_, &QAbstractButton::clicked, this, [board = board_] { board->check(); });
  approval->addWidget(check_, 0, Qt::AlignVCenter);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(8);
  footer->addStretch(1);
  spinner_ = new ActivitySpinner(rig.main(), Theme::secondaryText(), this);
  footer->addWidget(spinner_, 0, Qt::AlignVCenter);
  auto* cancel = button("Not now", QovButtonStyle::Kind::secondary, "deck.cancel", this);
  connect(cancel, &QAbstractButton::clicked, this, [this] { dismiss(); });
  footer->addWidget(cancel, 0, Qt::AlignVCenter);
  use_ = button("Use this deck", QovButtonStyle::Kind::primary, "deck.use", this);
  connect(use_, &QAbstractButton::clicked, this, [this] { useChosen(); });
  footer->addWidget(use_, 0, Qt::AlignVCenter);

  QVBoxLayout* items = column();
  items->addLayout(heading);
  items->addWidget(scroll);
  items->addWidget(problemRow_);
  items->addLayout(approval);
  items->addLayout(footer);

  // Reading and drawing are given separately: `read` touches the board and the choice, `present`
  // only the copies. State that the sheet should follow has to be fetched in `read`.
  observations_.follow(
      rig.main(), [this] { read(); }, [this] { present(); });
}

// Both callbacks capture this sheet, so they are ended before the members they use are destroyed.
DeckChooser::~DeckChooser() { observations_.endAll(); }

// Puts the choice back to the recorded deck, or to none, so a pick left over from an earlier
// showing of the same sheet is dropped. A window restored by the system is a spontaneous show and
// keeps the operator's pick.
void DeckChooser::showEvent(QShowEvent* event) {
  SheetDialog::showEvent(event);
  // Only the sheet's own showing, not the window system's.
  if (event->spontaneous()) return;
  const std::optional<BrevaneLibrary::Deck> recorded = board_->sundayDeck();
  choice_->chosen.set(recorded ? std::optional(recorded->id) : std::nullopt);
  // Read and drawn directly, so the reset choice is in place here whenever the observations next
  // run.
  read();
  present();
}

void DeckChooser::read() {
  listed_.clear();
  for (BrevaneLibrary::Deck& deck : board_->decksToChoose()) {
    // The cover is looked up before the deck is moved into the list; the other way round the
    // lookup would see a moved-from deck.
    std::optional<std::filesystem::path> cover = board_->cover(BrevaneLibrary::ContentItem{deck});
    listed_.emplace_back(std::move(deck), std::move(cover));
  }
  sunday_ = board_->sunday.get();
  checking_ = board_->isChecking.get();
  chosen_ = choice_->chosen.get();
  working_ = choice_->working.get();
  problem_ = choice_->problem.get();
}

void DeckChooser::present() {
  sundayLine_->setText(QStringLiteral("This Sunday is ") + QString::fromStdString(sunday_) +
                       QStringLiteral("."));
  // Rows are rebuilt only when a deck or its cover differs from what they were made from. A change
  // of choice, problem or progress keeps the existing rows, and with them the keyboard focus.
  if (listed_ != shownList_) makeRows();
  // Comes after the rebuild, because new rows start unchosen. With no deck chosen, the comparison
  // is false for each row.
  for (const auto& [id, row] : rows_) row->setChosen(chosen_ == id);
  empty_->setVisible(listed_.empty());
  problemText_->setText(QString::fromStdString(problem_.value_or(std::string())));
  problemRow_->setVisible(problem_.has_value());
  check_->setEnabled(!checking_);
  spinner_->setVisible(working_);
  use_->setEnabled(chosen_.has_value() && !working_);
  // Showing or hiding the empty sentence and the problem row changes the height needed, so the
  // sheet is fitted again at the end.
  adjustSize();
}

// Replaces the rows with new ones made from `listed_` and remembers that list for the next
// comparison. The old rows leave the layout and are hidden at once, so they take no room while
// they wait to be deleted.
void DeckChooser::makeRows() {
  // Later, as a row may be the one whose click brought this change.
  for (const auto& [id, row] : rows_) {
    list_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  QWidget* listed = list_->parentWidget();
  for (const auto& [deck, cover] : listed_) {
    auto* row = new DeckRow(deck, cover, previews_, listed);
    // Holds the choice and a copy of the id, not the loop's deck, which is replaced at the next
    // read. The click only records the id; the mark follows through `present`.
    connect(row, &QAbstractButton::clicked, this,
            [choice = choice_, id = deck.id] { choice->chosen.set(id); });
    // Above the stretch that ends the list.
    list_->insertWidget(list_->count() - 1, row);
    rows_.emplace_back(deck.id, row);
  }
  shownList_ = listed_;
}

// Looks the chosen id up in the board's current decks instead of the copies last read, so the
// download starts from the deck as the board has it now. An id that is no longer offered matches
// nothing, and no download starts.
void DeckChooser::useChosen() {
  const std::optional<std::string> chosen = choice_->chosen.get();
  if (!chosen) return;
  for (const BrevaneLibrary::Deck& deck : board_->decksToChoose()) {
    if (deck.id != *chosen) continue;
    // The download may end after "Not now", even after another chooser has opened: it closes
    // only this sheet, and only while it is still open.
    choice_->use(*board_, rig_, deck, [self = QPointer<DeckChooser>(this)] {
      DeckChooser* sheet = self.data();
      if (sheet == nullptr) return;
      if (sheet->isVisible()) sheet->dismiss();
    });
    return;
  }
}

}  // namespace QovVovividir
