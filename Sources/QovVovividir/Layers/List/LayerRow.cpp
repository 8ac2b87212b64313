/*
 * Builds the controls of one layer's row once and refills them from each new set of inputs, apart
 * from the NDI notice, which is made anew when its source or name changes. `build` makes the
 * children and their callbacks, `showInputs` writes names, states and visibility into them, and
 * `setInputs` runs it again only when something differs. Selection, eye, lock, order and duplicate
 * go to `target()`, the live buttons to the rig's own layers, and remove and rename to the owner's
 * callbacks.
 */
#include "QovVovividir/Layers/List/LayerRow.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Rows/EyeButton.h"
#include "QovVovividir/Kit/Rows/LayerHandle.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Rows/LockButton.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Rows/SoundButton.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/InputThumbnail.h"
#include "QovVovividir/Layers/List/NDINotice.h"
#include "SceneCore/Scene/Editing/Reorder.h"
#include "Studio/Layers/PlacingLayers.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using State = Studio::LayerItem::State;

// Shared by the live buttons and the blank widget that stands in for the remove button.
constexpr int side = 28;

QString text(const std::string& value) { return QString::fromStdString(value); }

// The state as words, centred in a frame at least 40 pt wide.
FilledLabel::Look stateWords(const QColor& colour) {
  return {Theme::body(), colour, Qt::transparent, 0, QSize(40, 20)};
}

// A control's click is its own: it never reaches the card, disabled or not.
template <class Control>
Control* own(Control* control) {
  // A mouse event that a child ignores would otherwise travel on to the row, which would take it
  // as a press on the card and select the layer.
  control->setAttribute(Qt::WA_NoMousePropagation);
  return control;
}

QAccessibleInterface* accessibleFor(LayerRow& row) {
  return new AccessiblePress(
      &row, [&row] { row.select(); }, [&row] { return row.inputs().selected; });
}

}  // namespace

LayerRow::LayerRow(Studio::Rig& rig, Inputs inputs, Owner owner, QWidget* parent)
    : QWidget(parent), rig_(rig), inputs_(std::move(inputs)), owner_(std::move(owner)) {
  provideAccessible<LayerRow, accessibleFor>();
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(leastHeight);
  // `build` must come first: `showInputs` writes through the child pointers that it sets.
  build();
  showInputs();
}

// The owner may name other layers to act on, such as those of a scene being edited; with none
// named, the row acts on the rig's.
Studio::PlacingLayers& LayerRow::target() const {
  return owner_.target != nullptr ? *owner_.target : rig_.layers();
}

// Worked out anew at each call, so it follows the item now shown. An item with the id "a1" and no
// prefix from the owner gives "layers.a1", and its eye button becomes "layers.a1.eye".
QString LayerRow::prefix() const {
  return text(owner_.idPrefix.value_or("layers." + inputs_.item.id.rawValue));
}

void LayerRow::build() {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 8, 8, 8);
  row_->setSpacing(8);
  // Long names and notes are cut to the row's width rather than widen it.
  row_->setSizeConstraint(QLayout::SetNoConstraint);
  const auto add = [this](QWidget* child) { row_->addWidget(child, 0, Qt::AlignVCenter); };

  handle_ = new LayerHandle(inputs_.item.id, inputs_.item.locked, [this] { select(); }, this);
  add(handle_);
  // This callback and those below read `inputs_` when they fire, not when they are made. The row
  // may be given another layer later, and a copy taken here would go on acting on the first one.
  eye_ = own(new EyeButton(inputs_.item.eye, [this] {
    target().eye(inputs_.item.id, !inputs_.item.eye);
  }, this));
  add(eye_);
  lock_ = own(new LockButton(inputs_.item.locked, [this] {
    target().lock(inputs_.item.id, !inputs_.item.locked);
  }, this));
  add(lock_);
  // Both flags are placeholders, as the catalogue is not asked until `showSound` runs from
  // `showInputs`.
  sound_ = own(new SoundButton(false, false, [this] {
    // Sound belongs to the source, not to the layer, so a layer without a source has nothing to
    // switch.
    if (!inputs_.item.source) return;
    rig_.inputs().setSound(*inputs_.item.source, !sound_->inputs().on);
    // The sound switch is no part of the layer's row: read it back from the catalogue.
    showSound();
  }, this));
  add(sound_);

  letter_ = new QLabel(this);
  letter_->setTextFormat(Qt::PlainText);
  letter_->setFont(Theme::label());
  letter_->setFixedWidth(14);
  QPalette quiet = letter_->palette();
  quiet.setColor(QPalette::WindowText, Theme::secondaryText());
  letter_->setPalette(quiet);
  add(letter_);
  thumbnail_ = new InputThumbnail(rig_, inputs_.item, inputs_.scene, owner_.thumbnail, this);
  add(thumbnail_);

  // The name column is sized last: it takes what the others leave, never less than 90 pt.
  auto* column = new QWidget(this);
  column->setMinimumWidth(leastNameWidth);
  column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* lines = new QVBoxLayout(column);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  lines->setSizeConstraint(QLayout::SetNoConstraint);
  name_ = new OneLineText({}, Theme::controlTitle(), Theme::text(), 1, column);
  place_ = new OneLineText({}, Theme::body(), Theme::secondaryText(), 1, column);
  lines->addWidget(name_);
  lines->addWidget(place_);
  add(column);
  // At least 8 points wide and able to grow, it takes up spare width and so keeps the note, state
  // and buttons at the right.
  row_->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

  // The note asks for its whole width before the name column; when even that is too wide the
  // layout cuts it.
  note_ = new OneLineText({}, Theme::body(), Theme::amber(), 1, this);
  note_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  add(note_);

  state_ = new FilledLabel({}, stateWords(Theme::tertiaryText()), this);
  state_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  add(state_);

  // Off the live list no live button is made and `liveActions_` stays empty.
  if (live()) {
    Studio::LayerActions& layers = rig_.layers();
    // The order of these three calls matters: `showInputs` pairs them by index with queue, show
    // and clear when it enables them.
    addLiveAction("Queue", "tray.and.arrow.down", ".queue", "Queue",
                  [this, &layers] { layers.queue(inputs_.item.id); });
    addLiveAction("Show now", "play.fill", ".show", "Puts it on air at once", [this, &layers] {
      // The switcher's style is read at the click, so the layer appears with the style chosen at
      // that moment.
      layers.showNow(inputs_.item.id, rig_.switcher().style());
    });
    addLiveAction("Clear", "xmark", ".clear", "Clear",
                  [this, &layers] { layers.clear(inputs_.item.id); });
  }

  remove_ = own(new IconButton("trash", "Remove from this scene", Theme::text(), [this] {
    if (owner_.onRemove) owner_.onRemove(inputs_.item);
  }, this));
  add(remove_);
  // A blank that is visible exactly when the remove button is hidden, so that a holding slide's
  // row still has something in that place.
  noRemove_ = new QWidget(this);
  noRemove_->setFixedSize(side, side);
  add(noRemove_);

  menu_ = new RowMenu(this);
  using SceneCore::Reorder;
  // Makes one menu callback for each way of moving. `how` is captured by value because it is a
  // parameter that is gone by the time the menu is used; the layer is looked up when the action
  // runs.
  const auto move = [this](Reorder how) {
    return [this, how] { target().reorder(inputs_.item.id, how); };
  };
  menu_->addRowAction({"Move up", std::nullopt, move(Reorder::up())});
  menu_->addRowAction({"Move down", std::nullopt, move(Reorder::down())});
  menu_->addRowAction({"Bring to front", std::nullopt, move(Reorder::front())});
  menu_->addRowAction({"Send to back", std::nullopt, move(Reorder::back())});
  menu_->addSeparator();
  menu_->addRowAction({"Duplicate", std::nullopt, [this] { target().duplicate(inputs_.item.id); }});
  menu_->addRowAction({"Rename", std::nullopt, [this] {
                         if (owner_.onRename) owner_.onRename(inputs_.item);
                       }});
}

void LayerRow::addLiveAction(const char* title, std::string symbol, std::string word,
                             const char* help, std::function<void()> action) {
  // Its title is its text, so a compact button still speaks it.
  auto* button = own(new QovButton(title, {QovButtonStyle::Kind::secondary, side, false}, this));
  button->setToolTip(help);
  QObject::connect(button, &QAbstractButton::clicked, this, std::move(action));
  row_->addWidget(button, 0, Qt::AlignVCenter);
  // The symbol and word are kept because the name and the compact look are applied later, at each
  // `showInputs`.
  liveActions_.push_back({button, std::move(symbol), std::move(word)});
}

// A listing brings every row anew; a row whose inputs did not change has nothing to do.
void LayerRow::setInputs(Inputs inputs) {
  if (inputs == inputs_) return;
  // Worked out before `inputs_` is overwritten. The card behind the controls differs only by
  // selection, so other changes are left to the children and cause no repaint of the row itself.
  const bool card = inputs.selected != inputs_.selected;
  inputs_ = std::move(inputs);
  showInputs();
  if (card) update();
}

void LayerRow::showInputs() {
  const Studio::LayerItem& item = inputs_.item;
  const QString p = prefix();
  setObjectName(p + ".select");
  handle_->setObjectName(p + ".handle");
  eye_->setObjectName(p + ".eye");
  lock_->setObjectName(p + ".lock");
  sound_->setObjectName(p + ".sound");
  state_->setObjectName(p + ".state");
  remove_->setObjectName(p + ".remove");

  handle_->setLayer(item.id, item.locked);
  eye_->setSeen(item.eye);
  lock_->setLocked(item.locked);
  showSound();
  letter_->setText(text(item.letter.value_or("")));
  thumbnail_->setLayer(item, inputs_.scene);
  name_->setText(text(item.name));
  place_->setText(text(item.place));
  note_->setText(text(item.note.value_or("")));
  // The note is for a layer that cannot be shown; once it can be, the note is hidden even if the
  // item still carries one.
  note_->setVisible(item.note.has_value() && !item.canShow);
  showNotice();
  showState();

  // In the order in which `build` added the live buttons. A new live action needs its flag at the
  // same index here, or the loop would read past the end of the array.
  const bool enabled[] = {item.canQueue, item.canShow, item.canClear};
  for (std::size_t index = 0; index < liveActions_.size(); ++index) {
    const LiveAction& action = liveActions_[index];
    action.button->setObjectName(p + text(action.word));
    action.button->setEnabled(enabled[index]);
    // A compact row gives each button its symbol; otherwise the symbol is an empty string and the
    // button is left with its title.
    action.button->setSymbol(inputs_.compact ? action.symbol : std::string(), true);
  }

  const bool holding = item.kind == Studio::LayerRowKind::holdingSlide;
  remove_->setVisible(!holding);
  noRemove_->setVisible(holding);
}

void LayerRow::showSound() {
  const std::optional<StreamBase::SourceID>& source = inputs_.item.source;
  // The check for a source comes first, since the calls below dereference it; they are skipped
  // when the button is to be hidden.
  const bool shown = source && rig_.inputs().hasSound(*source);
  if (shown) sound_->setSound(rig_.inputs().soundOn(*source), rig_.isSendingSound(*source));
  sound_->setVisible(shown);
}

void LayerRow::showNotice() {
  const std::optional<StreamBase::SourceID>& source = inputs_.item.source;
  // Joins what the notice is made from, its object name and its source, into one key, such as
  // "layers.a1.ndi|cam" for a source "cam". While the key stays the same the notice is kept, so an
  // ordinary listing does not tear it down. Without a source the key is empty, which removes a
  // notice left from before.
  const QString wanted = source ? prefix() + ".ndi|" + text(source->rawValue) : QString();
  if (wanted == ndiFor_) return;
  ndiFor_ = wanted;
  // Deleting a widget also takes it out of its layout, and deleting null does nothing, so the
  // first call needs no check. The pointer is cleared because the function may return before a new
  // notice is made.
  delete ndi_;
  ndi_ = nullptr;
  if (!source) return;
  ndi_ = new NDINotice(rig_, *source, (prefix() + ".ndi").toStdString(), this);
  // Placed by the note's present index, not a fixed number, so it lands between the note and the
  // state whatever stands before them.
  row_->insertWidget(row_->indexOf(note_) + 1, ndi_, 0, Qt::AlignVCenter);
}

void LayerRow::showState() {
  const Studio::LayerItem& item = inputs_.item;
  // Off the live list there is no on-air state to show, so the words tell from the eye alone
  // whether the layer will be seen when the scene is taken.
  if (!live()) {
    state_->setContent(item.eye ? "When taken" : "Hidden",
                       stateWords(item.eye ? Theme::secondaryText() : Theme::tertiaryText()));
  } else {
    switch (item.state) {
      case State::onAir: state_->setContent("ON AIR", Badge::look(Theme::red(), Theme::onRed())); break;
      case State::leaves: state_->setContent("LEAVES", Badge::look(Theme::amber(), Theme::onAmber())); break;
      case State::next: state_->setContent("NEXT", Badge::look(Theme::amber(), Theme::onAmber())); break;
      case State::off: state_->setContent("Off", stateWords(Theme::tertiaryText())); break;
    }
  }
  // Set after either branch, so the spoken name is the text just shown.
  state_->setAccessibleName(state_->text());
}

QSize LayerRow::minimumSizeHint() const {
  // A width of 0 lets the list make the row as narrow as it likes, while the height never falls
  // below what the controls need or `leastHeight`, whichever is greater.
  return {0, std::max(leastHeight, row_->totalMinimumSize().height())};
}

void LayerRow::select() { target().select(inputs_.item.id); }

// Every row of a list has a card of the same size: it is drawn once and copied.
void LayerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  // The key names everything passed to the drawing: size, selection and pixel ratio. If the card
  // comes to depend on anything else, that must join the key, or rows would be given a card drawn
  // for another look.
  const QString key = QStringLiteral("tessary.layerRowCard|%1x%2|%3|%4")
                          .arg(width())
                          .arg(height())
                          .arg(inputs_.selected)
                          .arg(ratio);
  QPixmap card;
  if (!QPixmapCache::find(key, &card)) {
    // Sized in device pixels: a row of 400 by 60 at a ratio of 2 gets a pixmap of 800 by 120.
    // Setting the ratio on it lets the drawing below use the row's own coordinates.
    card = QPixmap(size() * ratio);
    card.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the parts outside the card's shape must stay clear.
    card.fill(Qt::transparent);
    QPainter drawing(&card);
    paintLayerRowChrome(drawing, QRectF(rect()), inputs_.selected);
    // Painting ends before the pixmap is put in the cache, which keeps a shared copy of it.
    drawing.end();
    QPixmapCache::insert(key, card);
  }
  painter.drawPixmap(0, 0, card);
}

void LayerRow::mousePressEvent(QMouseEvent* event) {
  // Only a left press inside the card's shape counts. Any other is left unaccepted, so Qt offers
  // it to the parent widget.
  pressed_ = event->button() == Qt::LeftButton &&
             layerRowChromeContains(QRectF(rect()), event->position());
  event->setAccepted(pressed_);
}

void LayerRow::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs both its press and its release on the card, so dragging off before letting go
  // cancels it. The flag is cleared before `select` runs, so nothing that selecting sets off finds
  // a press still pending.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     layerRowChromeContains(QRectF(rect()), event->position());
  pressed_ = false;
  if (click) select();
}

// The row has no double-click action: the second press of a double click counts for nothing.
void LayerRow::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void LayerRow::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  openMenu(event->globalPos());
}

// The Menu key, wherever the platform does not turn it into a context menu request itself;
// where it does, the menu is open by the time the key arrives and the key goes to the menu.
void LayerRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Menu) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // A key press has no pointer position, so the menu opens at the middle of the row.
  openMenu(mapToGlobal(rect().center()));
}

void LayerRow::openMenu(const QPoint& global) {
  // A request that arrives while the menu is open leaves it where it is.
  if (!menu_->isVisible()) menu_->popup(global);
}

}  // namespace QovVovividir
