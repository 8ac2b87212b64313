/*
 * Lets the operator steer a page source, hear it and, when a layer is given, choose the part of it
 * viewers see. The controls pass their action to the rig and then call refresh(), which a timer
 * also runs; it reads the rig again and sets the controls from the answer, so the rig stays the
 * source of truth. refresh() ends in refreshPage(), which makes or deletes the page's host and
 * only then lets refreshChooser() work on it. Kept here are the choosing mode, the last message
 * and what was last shown, the latter to skip needless updates.
 */
#include "QovVovividir/Layers/Browse/BrowseView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include "InputKit/Contract/PageDevice.h"
#include "QovVovividir/Kit/Controls/LinkButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/ToggleSymbol.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Pictures/AspectRoom.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Layers/Browse/PageHost.h"
#include "QovVovividir/Layers/Browse/PageNotice.h"
#include "QovVovividir/Layers/Browse/PartChooser.h"
#include "StreamBase/Crop.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr const char* hearSymbol = "speaker.wave.2";

QovButtonStyle look(bool primary) {
  return {primary ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, 32};
}

// A button of the toolbar whose label is its symbol alone.
QovButton* iconButton(const char* symbol, const QString& label, const char* id, QWidget* parent) {
  auto* button = new QovButton(label.toStdString(), look(false), parent);
  button->setSymbol(symbol, SymbolPlace::alone);
  button->setToolTip(label);
  button->setAccessibleName(label);
  button->setObjectName(QString::fromLatin1(id));
  return button;
}

// Takes a null `id` for a line that needs no object name.
QLabel* smallLine(const QString& text, const QColor& colour, const char* id, QWidget* parent) {
  QLabel* line = noticeText(text, colour, true, parent);
  line->setFont(Theme::font(12, Theme::Weight::regular));
  if (id != nullptr) line->setObjectName(QString::fromLatin1(id));
  return line;
}

// Shows a toggle's state in both its style and its checked mark. The checked mark is set each time
// because a click flips a checkable button by itself, whatever the rig then did.
void showOn(QovButton& button, bool primary) {
  if (button.buttonStyle() != look(primary)) button.setButtonStyle(look(primary));
  button.setChecked(primary);
}

}  // namespace

BrowseView::BrowseView(Studio::Rig& rig, StreamBase::SourceID source,
                       std::optional<StreamBase::LayerID> layer, QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)), layer_(std::move(layer)) {
  // showSoundControl() passes over top-level windows with this name, so the two must change
  // together.
  setObjectName("browse");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  setPalette(colours);
  setFont(Theme::body());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);
  column->addWidget(toolbar());
  column->addWidget(viewersHear());
  // Keeps the title's place in the column: refreshTitle() replaces the title widget, and adding
  // the new one to the column itself would put it at the bottom.
  titleSlot_ = new QVBoxLayout;
  titleSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(titleSlot_);
  column->addWidget(new PageNotice(rig_, source_, "browse", this));
  saidLine_ = smallLine({}, Theme::amber(), "browse.said", this);
  column->addWidget(saidLine_);
  chooseNote_ = smallLine(
      QStringLiteral("Viewers see the part inside the handles, scaled into the layer. It stays "
                     "where it is in the window: scroll the page to bring the section you want "
                     "into it."),
      Theme::amber(), "browse.choose.note", this);
  column->addWidget(chooseNote_);

  // The room and the starting label have the same stretch and are shown in turn by refreshPage(),
  // so the lines around them keep their places when the page starts or stops.
  room_ = new AspectRoom(this);
  column->addWidget(room_, 1);
  starting_ = new QLabel(QStringLiteral("Starting the page\u2026"), this);
  starting_->setObjectName("browse.starting");
  starting_->setFont(Theme::body());
  starting_->setAlignment(Qt::AlignCenter);
  starting_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QPalette quiet = starting_->palette();
  quiet.setColor(QPalette::WindowText, Theme::tertiaryText());
  starting_->setPalette(quiet);
  column->addWidget(starting_, 1);

  column->addWidget(smallLine(
      QStringLiteral("Viewers never see this address bar. They see the page as you leave it, "
                     "including anything you type or sign in to. Going to another address here "
                     "changes the page now; Edit page changes the address it opens with."),
      Theme::secondaryText(), nullptr, this));

  new ShownTimer(*this, rig_.main(), everySeconds, [this] { refresh(); });
  // Fills the view at once instead of at the first tick. It must come after the widgets are built,
  // since refresh() uses most of them without a null check.
  refresh();
}

QWidget* BrowseView::toolbar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  back_ = iconButton("chevron.left", QStringLiteral("Back"), "browse.back", bar);
  forward_ = iconButton("chevron.right", QStringLiteral("Forward"), "browse.forward", bar);
  reload_ = iconButton("arrow.clockwise", QStringLiteral("Reload"), "browse.reload", bar);
  // Refreshing right after the action lets the buttons follow without waiting for the timer.
  connect(back_, &QovButton::clicked, this, [this] {
    rig_.inputs().back(source_);
    refresh();
  });
  connect(forward_, &QovButton::clicked, this, [this] {
    rig_.inputs().forward(source_);
    refresh();
  });
  connect(reload_, &QovButton::clicked, this, [this] {
    rig_.inputs().reload(source_);
    refresh();
  });
  for (QWidget* each : {static_cast<QWidget*>(back_), static_cast<QWidget*>(forward_),
                        static_cast<QWidget*>(reload_)}) {
    row->addWidget(each, 0, Qt::AlignVCenter);
  }

  auto* field = new QovField("Web address", "browse.address", QLineEdit::Normal,
                             QovFieldStyle{false}, bar);
  field_ = field;
  typed_ = field->field();
  connect(typed_, &QLineEdit::returnPressed, this, [this] { submit(); });
  row->addWidget(field_, 1, Qt::AlignVCenter);

  // Without a layer there is nothing to crop, so these two buttons are not made; refresh() checks
  // them for null.
  if (layer_) {
    choose_ = new QovButton("Choose what to show", look(false), bar);
    choose_->setSymbol("crop", SymbolPlace::before);
    choose_->setCheckable(true);
    choose_->setToolTip(QStringLiteral(
        "Drag the handles round the part of the page viewers see; the rest is left out"));
    choose_->setObjectName("browse.choose");
    connect(choose_, &QovButton::clicked, this, [this] { choose(); });
    row->addWidget(choose_, 0, Qt::AlignVCenter);
    whole_ = new QovButton("Show the whole page", look(false), bar);
    whole_->setObjectName("browse.whole");
    connect(whole_, &QovButton::clicked, this, [this] {
      rig_.layers().showPart(std::nullopt, *layer_);
      refresh();
    });
    row->addWidget(whole_, 0, Qt::AlignVCenter);
  }

  hear_ = new QovButton("Hear it here", look(false), bar);
  hear_->setSymbol(hearSymbol, SymbolPlace::alone);
  hear_->setCheckable(true);
  hear_->setToolTip(
      QStringLiteral("Hear it here: the page's sound on this computer only, never to viewers"));
  hear_->setAccessibleName(QStringLiteral("Hear it here"));
  hear_->setObjectName("browse.hear");
  connect(hear_, &QovButton::clicked, this, [this] {
    const Studio::SoundActions& sound = rig_.soundPage();
    // Asked of the rig, since the click has already flipped the button's own mark. While another
    // page is heard this is false, so the click turns to this page.
    const bool hearing = sound.listening() && sound.hearingPage() == source_;
    rig_.soundPage().hearPage(source_, !hearing);
    refresh();
  });
  row->addWidget(hear_, 0, Qt::AlignVCenter);
  return bar;
}

QWidget* BrowseView::viewersHear() {
  auto* line = new QWidget(this);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  soundWords_ = smallLine({}, Theme::secondaryText(), "browse.viewers", line);
  // Kept on one line so that the link can follow the sentence directly.
  soundWords_->setWordWrap(false);
  row->addWidget(soundWords_, 0, Qt::AlignVCenter);
  auto* link = new LinkButton(QStringLiteral("Turn its sound on in the layer's properties."), {},
                              line);
  link->setFont(Theme::font(12, Theme::Weight::regular));
  link->setObjectName("browse.viewers.properties");
  connect(link, &LinkButton::clicked, this, [this] { showSoundControl(rig_, layer_); });
  soundLink_ = link;
  row->addWidget(link, 0, Qt::AlignVCenter);
  row->addStretch(1);
  return line;
}

// Selects the layer, if there is one, and brings the first fitting window to the front. Without a
// layer the selection stays as it is and the window is still raised.
void BrowseView::showSoundControl(Studio::Rig& rig,
                                  const std::optional<StreamBase::LayerID>& layer) {
  if (layer) rig.layers().select(*layer);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // A window that can be the main one: no dialog, tool window or pop-up.
    const bool main = window->windowType() == Qt::Window;
    if (window->objectName() == QStringLiteral("browse") || !window->isVisible() || !main) {
      continue;
    }
    window->raise();
    window->activateWindow();
    return;
  }
}

void BrowseView::submit() {
  // Replaces the previous message, so a result without one hides the line again in refresh().
  said_ = rig_.inputs().go(source_, typed_->text().toStdString());
  refresh();
}

// Changes only what this view shows; the layer's crop stays until a part is chosen with the
// handles.
void BrowseView::choose() {
  choosing_ = !choosing_;
  refresh();
}

// Gives the part of the page to show here, in fractions of its width and height. While choosing it
// is the whole page, so that the handles can reach what the present crop leaves out.
QRectF BrowseView::partShown(double pageWidth, double pageHeight) const {
  const QRectF whole(0, 0, 1, 1);
  if (choosing_ || !layer_) return whole;
  const std::optional<StreamBase::PixelRect> seen =
      rig_.layers().seenPart(*layer_, StreamBase::PixelSize{pageWidth, pageHeight});
  // Written as "not above zero" so that NaN is turned away as well as zero; refreshPage() divides
  // by the part's height.
  if (!seen || !(seen->width > 0) || !(seen->height > 0)) return whole;
  return {seen->x, seen->y, seen->width, seen->height};
}

void BrowseView::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const bool running = inputs.isRunning(source_);
  const bool onAir = inputs.isOnAir(source_);
  const Studio::SoundActions& sound = rig_.soundPage();
  const bool hearing = sound.listening() && sound.hearingPage() == source_;

  back_->setEnabled(inputs.canGoBack(source_));
  forward_->setEnabled(inputs.canGoForward(source_));
  reload_->setEnabled(running);
  typed_->setEnabled(running);
  const std::string address = inputs.address(source_).value_or(std::string());
  // The field follows the page, except while the operator types in it.
  if (address != address_ && !typed_->hasFocus()) {
    // Remembered only when the field takes it. An address that changes while the operator types
    // still differs afterwards, so the first refresh after the field loses focus brings it in.
    address_ = address;
    typed_->setText(QString::fromStdString(address));
    // Shows a long address from its beginning, where setText would leave the cursor at the end.
    typed_->setCursorPosition(0);
  }
  if (choose_ != nullptr) {
    choose_->setEnabled(running);
    showOn(*choose_, choosing_);
  }
  // This button exists only with a layer, so `layer_` holds a value here.
  if (whole_ != nullptr) whole_->setEnabled(rig_.layers().crop(*layer_).has_value());
  hear_->setEnabled(running);
  const std::string symbol = hearing ? ToggleSymbol::on(hearSymbol) : std::string(hearSymbol);
  if (hear_->symbol() != symbol) hear_->setSymbol(symbol, SymbolPlace::alone);
  showOn(*hear_, hearing);

  const bool soundOn = inputs.soundOn(source_);
  soundWords_->setText(soundOn ? QStringLiteral("Viewers hear this page when it's on air.")
                               : QStringLiteral("Viewers don't hear this page."));
  soundLink_->setVisible(!soundOn);

  refreshTitle(running, onAir);
  saidLine_->setVisible(said_.has_value());
  if (said_) saidLine_->setText(QString::fromStdString(*said_));
  chooseNote_->setVisible(choosing_ && layer_.has_value());
  refreshPage(running);
}

// Makes, updates or removes the handles to match the mode. They need a running page's host, yet
// `choosing_` outlives a stop, so they come back when the page runs again.
void BrowseView::refreshChooser() {
  const bool on = choosing_ && layer_ && host_ != nullptr;
  if (!on) {
    if (chooser_ == nullptr) return;
    room_->setOverlay(nullptr);
    delete chooser_;
    chooser_ = nullptr;
    // Forgets the count so that the next chooser gets a picture even if no new one has been shown
    // since.
    pictureGiven_ = -1;
    return;
  }
  // The layer's crop as the part kept, the whole page without one.
  QRectF area(0, 0, 1, 1);
  if (const std::optional<StreamBase::Crop> crop = rig_.layers().crop(*layer_)) {
    // The crop holds margins, the chooser a rectangle: left 0.1, right 0.2, top 0 and bottom 0.5
    // give x 0.1, y 0, width 0.7 and height 0.5.
    area = QRectF(crop->left, crop->top, 1 - crop->left - crop->right,
                  1 - crop->top - crop->bottom);
  }
  PartChooser::Choose choose = [this, layer = *layer_](QRectF chosen) {
    rig_.layers().showPart(
        StreamBase::Crop::keeping(chosen.x(), chosen.y(), chosen.width(), chosen.height()), layer);
    refresh();
  };
  if (chooser_ == nullptr) {
    chooser_ = new PartChooser(area, std::move(choose), room_);
    room_->setOverlay(chooser_);
    chooser_->show();
  } else {
    chooser_->follow(area, std::move(choose));
  }
  const std::int64_t shown = host_->pictureCounts().shown;
  // Copies the picture only when the count has moved. A null copy leaves `pictureGiven_` alone, so
  // the next refresh tries again.
  if (shown != pictureGiven_) {
    const QImage picture = host_->pictureCopy();
    if (!picture.isNull()) {
      chooser_->setPicture(picture);
      pictureGiven_ = shown;
    }
  }
}

void BrowseView::refreshTitle(bool running, bool onAir) {
  std::optional<QString> state;
  if (onAir) {
    state = QStringLiteral("ON AIR NOW: VIEWERS SEE WHAT YOU DO HERE");
  } else if (running) {
    state = QStringLiteral("IN NEXT");
  }
  // A SectionTitle takes its state only when built, so a changed state means a new widget. The
  // null check makes the first title even when its state is empty, like `titleState_` may be.
  if (title_ != nullptr && state == titleState_) return;
  delete title_;
  title_ = new SectionTitle(QStringLiteral("BROWSE"), state, onAir, this);
  title_->setObjectName("browse.title");
  titleSlot_->addWidget(title_);
  titleState_ = state;
}

// Keeps a host exactly while the page runs. The room lets go of the host before it is deleted, and
// the chooser comes after that step because it reads `host_`.
void BrowseView::refreshPage(bool running) {
  if (running && host_ == nullptr) {
    host_ = new PageHost(rig_, source_, room_);
    room_->setChild(host_);
    host_->show();
  } else if (!running && host_ != nullptr) {
    room_->setChild(nullptr);
    delete host_;
    host_ = nullptr;
  }
  refreshChooser();
  room_->setVisible(running);
  starting_->setVisible(!running);
  const InputKit::PageSize page = InputKit::size(rig_.inputs().pageDevice(source_));
  part_ = partShown(page.width, page.height);
  // The shape of the part in page units, not fractions: the left half of a 1280 by 720 page is 640
  // by 720, an aspect of about 0.89.
  room_->setAspect((part_.width() * page.width) / (part_.height() * page.height));
  if (host_ != nullptr) host_->setPart(part_);
}

}  // namespace QovVovividir
