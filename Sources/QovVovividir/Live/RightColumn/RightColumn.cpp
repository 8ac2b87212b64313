/*
 * Swaps the column between a scrolling form and an inspector form as the selection changes, and
 * reads the two blocks again on a timer. The observation stores the selected row, then reform()
 * compares its id with the one the present form was made for. Each form is the parent of its
 * blocks, so sound_, destinations_ and inspector_ live as long as form_ and are set again with it.
 */
#include "QovVovividir/Live/RightColumn/RightColumn.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Live/RightColumn/DestinationsBlock.h"
#include "QovVovividir/Live/RightColumn/SelectedRow.h"
#include "QovVovividir/Live/RightColumn/SoundBlock.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

QVBoxLayout* blocks(QWidget& holder) {
  auto* column = new QVBoxLayout(&holder);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  return column;
}

}  // namespace

RightColumn::RightColumn(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                         const LiveContext& context, Inspector inspector, QWidget* parent)
    : QWidget(parent),
      main_(main),
      rig_(rig),
      model_(model),
      context_(context),
      makeInspector_(std::move(inspector)) {
  setObjectName(QStringLiteral("rightColumn"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // refresh() uses both blocks without a null check, so the first reform() has to come before the
  // timer's first call.
  new ShownTimer(*this, main, interval, [this] { refresh(); });
  observations_.follow(
      main, [this] { selected_ = selectedRow(rig_); }, [this] { reform(); });
}

RightColumn::~RightColumn() = default;

void RightColumn::reform() {
  // An empty formedFor_ means that no form was made yet, while one holding an empty id means the
  // form for no selection. So the first run makes a form even with nothing selected, and a second
  // such run returns early.
  std::optional<StreamBase::LayerID> now;
  if (selected_) now = selected_->id;
  // A change of the selected row's contents is its inspector's to show.
  if (formedFor_ && *formedFor_ == now) return;
  formedFor_ = now;
  // The selection changes on the queue's own turn, never inside a press in the old form, so
  // the old form may go at once.
  delete form_;
  // The old inspector went with its form, and the new form may have none. The two block pointers
  // need no reset, since both branches below set them.
  inspector_ = nullptr;
  form_ = new QWidget;
  if (!selected_) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view, which matters because there is no horizontal bar
    // to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    QVBoxLayout* column = blocks(*content);
    column->addWidget(sound_ = new SoundBlock(main_, rig_));
    column->addWidget(destinations_ = new DestinationsBlock(main_, rig_, false));
    column->addStretch(1);
    scroll->setWidget(content);
    auto* whole = new QVBoxLayout(form_);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll);
  } else {
    QVBoxLayout* column = blocks(*form_);
    column->addWidget(sound_ = new SoundBlock(main_, rig_));
    column->addWidget(destinations_ = new DestinationsBlock(main_, rig_, true));
    std::unique_ptr<QWidget> made;
    if (makeInspector_) {
      made = makeInspector_(
          *selected_, [this](const Studio::LayerItem& row) { model_.removing.set(row); },
          context_);
    }
    // The form becomes the inspector's parent and deletes it, so the unique_ptr has to let go.
    // Without an inspector, a stretch takes the free height and keeps the blocks at the top.
    if (made) {
      inspector_ = made.release();
      column->addWidget(inspector_, 1);
    } else {
      column->addStretch(1);
    }
  }
  layout()->addWidget(form_);
}

void RightColumn::refresh() {
  sound_->refresh();
  destinations_->refresh();
}

}  // namespace QovVovividir
