/*
 * Makes the page state, builds the fixed frame round it and then lets two observations drive what
 * changes. One follows the tab and swaps the body in bodySlot_; the other follows the picture
 * looked at and puts the sheet up or down. The header, strip, bodies and sheet share that one
 * state and do not call each other. Showing and hiding the page separately start and lapse the
 * refresh of the countdown shelf.
 */
#include "QovVovividir/Library/Page/LibraryView.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Page/BoardPreviews.h"
#include "QovVovividir/Library/Page/LibraryHeader.h"
#include "QovVovividir/Library/Page/LibraryTabStrip.h"
#include "QovVovividir/Library/Page/PictureSheet.h"

namespace QovVovividir {

namespace {

constexpr int sideMargin = 32;
constexpr int endMargin = 24;
constexpr int spacing = 16;

// The members main and signInAgain are references, so these addresses are those of the objects
// themselves and outlast the Inputs value. The board must not be null, as it is dereferenced for
// the previews.
LibraryPage pageOver(const LibraryView::Inputs& inputs) {
  return {&inputs.main,
          inputs.board,
          inputs.countdowns,
          inputs.rig,
          &inputs.signInAgain,
          std::make_shared<LibraryState>(),
          boardPreviews(inputs.main, *inputs.board)};
}

void paintCanvas(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  palette.setColor(QPalette::WindowText, Theme::text());
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

LibraryView::LibraryView(Inputs inputs, Bodies bodies, QWidget* parent)
    : QWidget(parent),
      page_(pageOver(inputs)),
      bodies_(std::move(bodies)),
      scroll_(new QScrollArea(this)),
      bodySlot_(new QVBoxLayout) {
  setObjectName("library");
  setFont(Theme::body());
  paintCanvas(*this);

  auto* content = new QWidget;
  paintCanvas(*content);
  auto* column = new QWidget(content);
  column->setObjectName("library.column");
  column->setMaximumWidth(widest);
  auto* parts = new QVBoxLayout(column);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(spacing);
  parts->addWidget(new LibraryHeader(inputs.main, page_.board, page_.state, column));
  parts->addWidget(new LibraryTabStrip(inputs.main, page_.state, column), 0, Qt::AlignLeft);
  bodySlot_->setContentsMargins(0, 0, 0, 0);
  parts->addLayout(bodySlot_);
  parts->addStretch(1);

  // The column takes the whole width up to its widest; beyond it the two spacers share the
  // rest equally.
  auto* centred = new QHBoxLayout(content);
  centred->setContentsMargins(sideMargin, endMargin, sideMargin, endMargin);
  centred->setSpacing(0);
  centred->addStretch(0);
  centred->addWidget(column, 1);
  centred->addStretch(0);

  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(content);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroll_);

  observations_.follow(
      inputs.main, [this] { tab_ = page_.state->tab.get(); }, [this] { showBody(tab_); });
  observations_.follow(
      inputs.main, [this] { looking_ = page_.state->looking(); },
      [this] { present(looking_); });
}

// The body and the sheet were made over the page: they go before it.
LibraryView::~LibraryView() {
  // Observations end first, so neither showBody nor present can run during the deletions. Bodies
  // received page_ by reference, and it would be gone by the time the QWidget base deleted them as
  // children.
  observations_.endAll();
  delete sheet_;
  delete body_;
}

// Going from packs to decks and back makes three bodies, each deleted before the next is made. A
// missing entry, an empty function and a null result all end in a blank widget.
void LibraryView::showBody(LibraryState::Tab tab) {
  if (body_ && bodyTab_ == tab) return;
  delete body_;
  const auto made = bodies_.find(tab);
  QWidget* body = made != bodies_.end() && made->second ? made->second(page_) : nullptr;
  if (body == nullptr) body = new QWidget;
  bodySlot_->addWidget(body);
  body_ = body;
  bodyTab_ = tab;
}

void LibraryView::present(const std::optional<Look>& look) {
  // Deleting clears the QPointer, so the next line finds no sheet and goes on to build one. With
  // sheet "a" up, look "b" replaces it, while another look with id "a" leaves it as it is, even if
  // its title or note differs.
  if (sheet_ && (!look || look->id != sheetID_)) delete sheet_;
  if (!look || sheet_) return;
  const std::shared_ptr<LibraryState> state = page_.state;
  sheet_ = new PictureSheet(
      page_.previews,
      {look->title, look->address, look->file, look->note,
       [state] { state->setLooking(std::nullopt); }},
      this);
  sheetID_ = look->id;
  sheet_->open();
}

void LibraryView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, as when a minimised window is restored; they
  // start no new check.
  if (!event->spontaneous()) checkThenSync();
}

void LibraryView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Drops the last strong reference, so the check's callback finds its weak pointer expired and
  // skips the sync.
  if (!event->spontaneous()) continuation_.reset();
}

void LibraryView::checkThenSync() {
  // Each showing has a token of its own. Replacing the held one also lapses the callback of an
  // earlier showing, so that a late answer does not sync.
  auto continuation = std::make_shared<bool>(true);
  continuation_ = continuation;
  page_.board->check([waiting = std::weak_ptr<bool>(continuation), shelf = page_.countdowns] {
    if (waiting.lock()) shelf->sync();
  });
}

}  // namespace QovVovividir
