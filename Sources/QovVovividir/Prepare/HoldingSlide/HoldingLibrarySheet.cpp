/*
 * Lets the operator choose pictures from a library shelf, downloads them and hands their files to
 * the owner. A change of shelf_ runs showShelf(), which gives a new picker a new shared
 * PickerChoice; a change of that choice runs present(), which sets the button, the guidance and
 * the problem row. addChosen() starts a numbered download, and its answer reaches downloaded(),
 * which either keeps the sheet open with a problem or calls add_. closed_ and the number decide
 * whether an answer still counts. The owner's callbacks may destroy the sheet, so they are called
 * last.
 */
#include "QovVovividir/Prepare/HoldingSlide/HoldingLibrarySheet.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/SheetLook.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Page/BoardPreviews.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"
#include "QovVovividir/Library/Picker/LibraryShelfTabs.h"
#include "QovVovividir/Library/Picker/PickerChoice.h"
#include "QovVovividir/Live/Window/LiveContext.h"

namespace QovVovividir {

namespace {

constexpr int padding = 24;
constexpr int spacing = 12;
constexpr int buttonHeight = 44;
// Where the picker sits in the column: under the heading and the shelves' tabs.
constexpr int pickerPlace = 2;

QovButton* button(const QString& title, QovButtonStyle::Kind kind, const char* identifier,
                  QWidget* parent) {
  auto* made = new QovButton(title.toStdString(), {kind, buttonHeight, false}, parent);
  made->setObjectName(QString::fromUtf8(identifier));
  return made;
}

// The sheet is both the shortcuts' parent and the connections' context, so they end with it and
// `act` may capture it.
void onKeys(QWidget* sheet, const std::vector<QKeySequence>& keys, std::function<void()> act) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, sheet);
    QObject::connect(shortcut, &QShortcut::activated, sheet, act);
  }
}

}  // namespace

// choice_ is made here already, before any shelf is shown, so addable() and present() never meet a
// null one.
HoldingLibrarySheet::HoldingLibrarySheet(Platform::MainQueue& main, const LiveContext& live,
                                         BrevaneContent::SignedIn library, Add add, Cancel cancel,
                                         QWidget* parent)
    : QDialog(parent),
      main_(main),
      live_(live),
      library_(std::move(library)),
      add_(std::move(add)),
      cancel_(std::move(cancel)),
      choice_(std::make_shared<PickerChoice>()) {
  setObjectName(QStringLiteral("holdingpick"));
  makeSheet(*this, sheetWidth);
  setFixedSize(sheetWidth, sheetHeight);

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(padding, padding, padding, padding);
  column_->setSpacing(spacing);

  auto* heading = new QVBoxLayout;
  heading->setSpacing(2);
  heading->addWidget(new OneLineText(QStringLiteral("Add pictures to the Holding slide"),
                                     Theme::panelTitle(), Theme::text(), 1, this));
  heading->addWidget(
      new OneLineText(QStringLiteral("From Brevane, downloaded once and kept on this computer"),
                      Theme::body(), Theme::secondaryText(), 1, this));
  column_->addLayout(heading);
  // The tabs and the observation at the end of this constructor share shelf_, and that is how a
  // change of shelf reaches the picker.
  column_->addWidget(new LibraryShelfTabs(main_, shelf_, this), 0, Qt::AlignLeft);
  // The picker goes in here, one for each shelf shown.

  problemRow_ = new QWidget(this);
  auto* problemColumn = new QVBoxLayout(problemRow_);
  problemColumn->setContentsMargins(0, 0, 0, 0);
  problemColumn->setSpacing(spacing);
  problemText_ = noticeText({}, Theme::amber(), true, problemRow_);
  problemText_->setObjectName(QStringLiteral("holdingpick.problem"));
  problemColumn->addWidget(problemText_);
  problemColumn->addWidget(new SignInAgain(main_, live_.signInAgain, problemRow_), 0,
                           Qt::AlignLeft);
  // Takes no room until present() finds a sentence in problem_.
  problemRow_->setVisible(false);
  column_->addWidget(problemRow_);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  guidance_ = noticeText({}, Theme::secondaryText(), true, this);
  guidance_->setObjectName(QStringLiteral("holdingpick.guidance"));
  // At most two lines, so a long guidance cannot take height from the picker in a sheet of fixed
  // size.
  guidance_->setMaximumHeight(2 * guidance_->fontMetrics().lineSpacing());
  // The guidance takes the room the buttons leave.
  bottom->addWidget(guidance_, 1, Qt::AlignVCenter);
  cancelButton_ =
      button(QStringLiteral("Cancel"), QovButtonStyle::Kind::secondary, "holdingpick.cancel", this);
  QObject::connect(cancelButton_, &QAbstractButton::clicked, this, [this] { reject(); });
  bottom->addWidget(cancelButton_, 0, Qt::AlignVCenter);
  addButton_ = button(addTitle(false, 0), QovButtonStyle::Kind::primary, "holdingpick.add", this);
  QObject::connect(addButton_, &QAbstractButton::clicked, this, [this] { addChosen(); });
  bottom->addWidget(addButton_, 0, Qt::AlignVCenter);
  column_->addLayout(bottom);

  // The sheet's own keys, before the dialog's: Return acts only while adding can.
  onKeys(this, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [this] {
    if (addable()) addChosen();
  });
  // Escape goes through the same reject() as the Cancel button, so the owner's cancel runs for
  // both.
  onKeys(this, {QKeySequence(Qt::Key_Escape)}, [this] { reject(); });

  // Comes last because showShelf() needs the finished column, and present() the labels and
  // buttons. The value read is dropped: showShelf() reads the shelf itself.
  observations_.follow(
      main_, [this] { (void)shelf_.get(); }, [this] { showShelf(); });
}

// Both sets of callbacks capture this, so they end before the members go.
HoldingLibrarySheet::~HoldingLibrarySheet() {
  choosing_.endAll();
  observations_.endAll();
}

// A whole album wins over any count. Otherwise 1 gives "Add 1 picture", while 0 and 3 give "Add 0
// pictures" and "Add 3 pictures".
QString HoldingLibrarySheet::addTitle(bool whole, std::size_t chosen) {
  if (whole) return QStringLiteral("Add them all");
  if (chosen == 1) return QStringLiteral("Add 1 picture");
  return QStringLiteral("Add %1 pictures").arg(chosen);
}

QString HoldingLibrarySheet::guidance(bool whole, std::size_t chosen) {
  if (whole)
    return QStringLiteral("All of it is added, in order, after the pictures already there.");
  if (chosen == 0) {
    return QStringLiteral("Open a pack, design or deck, then click pictures to choose them.");
  }
  return QStringLiteral(
             "%1 chosen. They are added in the order you chose them, after the pictures already "
             "there.")
      .arg(chosen);
}

// The result can be shorter than the input: of three pictures with the second lacking a file, the
// first and third remain, in that order. It is empty when none has a file.
std::vector<std::filesystem::path> HoldingLibrarySheet::filesOf(
    const std::vector<Studio::LibraryPicture>& pictures) {
  std::vector<std::filesystem::path> files;
  for (const Studio::LibraryPicture& picture : pictures) {
    if (picture.file) files.push_back(*picture.file);
  }
  return files;
}

// A whole album counts as a choice even when no single picture is chosen. While a download runs
// this is false, so a second press or Return cannot start another.
bool HoldingLibrarySheet::addable() const {
  return !closed_ && !fetching_ && (choice_->whole.get() || !choice_->chosen.get().empty());
}

void HoldingLibrarySheet::addChosen() {
  if (!addable()) return;
  // A new try takes the last failure's sentence away; the present() below hides its row.
  problem_.reset();
  // The flag and the number are set before the download is asked for, because the answer may come
  // within that call. Set afterwards, fetching_ would stay true with no answer left to clear it,
  // and the button would stay disabled.
  fetching_ = true;
  const std::uint64_t number = ++download_;
  present();
  std::optional<Studio::LibraryAlbum> whole;
  // The album goes along only when all of it is wanted; otherwise `whole` stays empty and the
  // chosen pictures alone count.
  if (choice_->whole.get()) whole = choice_->album.get();
  // The answer may come after the sheet is destroyed. The QPointer is null by then, and the answer
  // is dropped.
  QPointer<HoldingLibrarySheet> self(this);
  // Pictures already here answer at once, and `add` may end the sheet: nothing follows this.
  library_.board->download(
      choice_->chosen.get(), std::move(whole),
      [self, number](BrevaneWeb::WebResult<std::vector<Studio::LibraryPicture>> answer) {
        if (HoldingLibrarySheet* sheet = self.data()) sheet->downloaded(number, std::move(answer));
      });
}

void HoldingLibrarySheet::reject() {
  // A second call only lets the dialog close, so the owner's cancel runs at most once.
  if (closed_) {
    QDialog::reject();
    return;
  }
  // Set before the dialog closes, so a download answered from here on is ignored and a reject()
  // during the closing takes the short way above.
  closed_ = true;
  // The owner's action may end the sheet: nothing of it is touched after.
  const Cancel cancel = cancel_;
  QDialog::reject();
  if (cancel) cancel();
}

void HoldingLibrarySheet::showShelf() {
  // There is no old picker on the first run. Later it is deleted at once, before its replacement
  // goes into the same place.
  if (picker_ != nullptr) {
    column_->removeWidget(picker_);
    delete picker_;
    picker_ = nullptr;
  }
  // A fresh choice, not the old one cleared: an album the old picker was still opening writes
  // its choice when its download ends, and that must not open here.
  choosing_.endAll();
  // The choice is shared, so an old picker's unfinished work can still hold the earlier one while
  // the sheet follows only the new.
  choice_ = std::make_shared<PickerChoice>();
  // The failure belonged to the choice just dropped. fetching_ is left alone, so adding stays
  // disabled while a download is still running.
  problem_.reset();
  picker_ = new LibraryAlbumPicker(main_, live_, boardPreviews(main_, *library_.board),
                                   {library_.board, shelf_.get(), library_.webURL, choice_}, this);
  // The heading is at 0 and the tabs at 1, so place 2 puts the picker above the problem row. Its
  // stretch of 1 gives it the height the other rows leave.
  column_->insertWidget(pickerPlace, picker_, 1);
  choosing_.follow(
      main_,
      [this] {
        (void)choice_->chosen.get();
        (void)choice_->whole.get();
      },
      [this] { present(); });
}

// Works everything out anew from the choice, problem_ and fetching_. A change of the choice brings
// it by itself, but code that changes the other two has to call it.
void HoldingLibrarySheet::present() {
  const bool whole = choice_->whole.get();
  const std::size_t chosen = choice_->chosen.get().size();
  addButton_->setText(addTitle(whole, chosen));
  addButton_->setEnabled(addable());
  guidance_->setText(guidance(whole, chosen));
  problemText_->setText(QString::fromStdString(problem_.value_or(std::string())));
  problemRow_->setVisible(problem_.has_value());
}

void HoldingLibrarySheet::downloaded(
    std::uint64_t number, BrevaneWeb::WebResult<std::vector<Studio::LibraryPicture>> answer) {
  // What the operator cancelled never reaches the slide; the files stay in the library.
  if (closed_ || number != download_) return;
  // Cleared for success and failure alike, before present(), so the button can be pressed again.
  // The choice is untouched, and a retry asks for the same pictures.
  fetching_ = false;
  if (!answer) {
    // Only the board itself cancels: there is nothing to tell.
    if (!BrevaneWeb::isCancellation(answer.error())) {
      problem_ = BrevaneWeb::describe(answer.error());
    }
    present();
    return;
  }
  // The button and the text are brought up to date before `add` runs, since the sheet may not
  // exist afterwards.
  present();
  // The owner's action may end the sheet: nothing of it is touched after.
  const Add add = add_;
  // Runs even if no picture has a file, and then gets an empty list. The sheet does not close
  // itself here; that is left to the owner.
  if (add) add(filesOf(*answer));
}

}  // namespace QovVovividir
