/*
 * Shows the carry-on offer and keeps it in step with the studio's AfterCrash object. The
 * constructor builds the fixed frame once: the card, its texts, the box of restores and the scroll
 * area around them. From then on refresh() alone moves state to the screen, refilling the restores
 * and making the buttons again only when the offer turns fresh or stale. Clicks go the other way,
 * straight to AfterCrash, and change nothing here themselves; the view follows once the studio's
 * state changes.
 */
#include "QovVovividir/Live/Window/CarryOnView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/TitleText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// At its widest the card leaves 640 - 2 * 48 = 544 for its texts. Inside the restores box, with
// margins of 16, that is 512, so a value beside the 100 wide label and the gap of 12 has 400 to
// wrap in.
constexpr int cardWidest = 640;
constexpr int cardMargin = 48;
constexpr int labelColumn = 100;

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// A rounded box of one fill behind its children, with an optional hairline.
class Box : public QWidget {
 public:
  Box(QColor fill, QColor border, double radius, QWidget* parent)
      : QWidget(parent), fill_(fill), border_(border), radius_(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), radius_, fill_, border_);
  }

 private:
  QColor fill_;
  QColor border_;
  double radius_;
};

}  // namespace

// The initialisers rely on the order in which the header declares the members: card_ and restores_
// must exist before the texts and boxes that take them as parents. The two bare layouts,
// restoreRows_ and buttons_, have no parent until addLayout() hands them to one.
CarryOnView::CarryOnView(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      afterCrash_(rig.afterCrash()),
      card_(new Box(Theme::panel(), Theme::hairline(), 16, this)),
      headline_(new WrappedText({}, Theme::font(26, Theme::Weight::bold), Theme::text(), card_)),
      detail_(new WrappedText({}, Theme::font(16, Theme::Weight::regular), Theme::text(), card_)),
      closings_(new WrappedText({}, Theme::body(), Theme::amber(), card_)),
      restores_(new Box(Theme::control(), Qt::transparent, 10, card_)),
      restoreRows_(new QVBoxLayout),
      refused_(new WrappedText({}, Theme::body(), Theme::amber(), card_)),
      buttons_(new QVBoxLayout) {
  setObjectName("carryon.view");
  card_->setObjectName("carryon");
  headline_->setObjectName("carryon.headline");
  detail_->setObjectName("carryon.detail");
  closings_->setObjectName("carryon.closings");
  refused_->setObjectName("carryon.refused");
  restores_->setObjectName("carryon.restores");
  setFocusPolicy(Qt::StrongFocus);

  auto* box = new QVBoxLayout(restores_);
  box->setContentsMargins(16, 16, 16, 16);
  box->setSpacing(8);
  box->addWidget(titleText("CARRY ON RESTORES", 0.6, restores_));
  restoreRows_->setContentsMargins(0, 0, 0, 0);
  restoreRows_->setSpacing(8);
  box->addLayout(restoreRows_);

  auto* items = new QVBoxLayout(card_);
  items->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
  items->setSpacing(16);
  items->addWidget(headline_);
  items->addWidget(detail_);
  items->addWidget(closings_);
  items->addWidget(restores_);
  items->addWidget(refused_);
  buttons_->setSpacing(12);
  items->addLayout(buttons_);
  card_->setMaximumWidth(cardWidest);
  card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  // A card taller than the window (a very long name among the restores) scrolls, so the
  // buttons under it can always be reached.
  auto* page = new QWidget;
  auto* across = new QHBoxLayout;
  across->addStretch(1);
  // With 100 against 1 on either side the card takes nearly all the width until it reaches its
  // maximum; what is left then goes to the two stretches and centres it. A row 1000 wide gives a
  // card of 640 with about 180 on each side.
  across->addWidget(card_, 100);
  across->addStretch(1);
  auto* down = new QVBoxLayout(page);
  down->setContentsMargins(24, 24, 24, 24);
  down->addStretch(1);
  down->addLayout(across);
  down->addStretch(1);
  card_->setParent(page);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName("carryon.scroll");
  scroller->setFrameShape(QFrame::NoFrame);
  // The page follows the viewport's size, so the texts wrap to the window's width and the
  // stretches can centre a short card. Without a horizontal bar, wrapping is what has to absorb a
  // narrow window.
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->viewport()->setAutoFillBackground(false);
  scroller->setWidget(page);
  // The scroll area fills the page it holds; with the canvas colour, as the view itself.
  QPalette colours = page->palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  page->setPalette(colours);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroller);

  // Qt reports the main Return key and the keypad's Enter as different keys, so each needs its own
  // shortcut. The context limits both to moments when the view or one of its children has the
  // focus.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { pressDefault(); });
  }
  // This comes last because refresh() touches every text and layout built above.
  observations_.follow(main, [this] { refresh(); });
}

// The offer takes Return at once: while it shows, nothing else of the window is in use.
void CarryOnView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window returns; the focus
  // then stays where the user left it.
  if (!event->spontaneous()) setFocus(Qt::OtherFocusReason);
}

// Reads everything afresh rather than tracking what changed, so it may run any number of times.
// With no offer, stale is false and the view is arranged as for a fresh one.
void CarryOnView::refresh() {
  const std::optional<Studio::AfterCrash::Offer>& offer = afterCrash_.offer();
  const bool stale = offer && offer->stale;
  headline_->setText(qtext(afterCrash_.headline()));
  detail_->setText(qtext(afterCrash_.detail()));
  detail_->setColour(stale ? Theme::amber() : Theme::text());
  const std::optional<std::string> closings = afterCrash_.closings();
  closings_->setText(qtext(closings.value_or("")));
  // Hiding the empty text, not just clearing it, also removes its share of the card's spacing.
  closings_->setVisible(closings.has_value());
  fillRestores();
  const std::optional<std::string>& refused = afterCrash_.refused();
  refused_->setText(qtext(refused.value_or("")));
  refused_->setVisible(refused.has_value());
  // arrangedStale_ starts empty and so differs from either value, which makes the first refresh
  // create the buttons; carryOn_ is null before that, so this must stay ahead of its use below.
  // Later refreshes keep the same buttons, and with them the keyboard focus, unless the offer
  // changes between fresh and stale.
  if (arrangedStale_ != stale) arrange(stale);
  const bool checking = afterCrash_.checking();
  carryOn_->setText(checking ? QString::fromUtf8("Checking the last recording…")
                             : QString("Carry on"));
  carryOn_->setEnabled(!checking);
}

void CarryOnView::fillRestores() {
  // takeAt() gives up ownership of the layout item but not of its widget, so both are disposed of
  // separately. It returns null once the layout is empty, which ends the loop.
  while (QLayoutItem* item = restoreRows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (const Studio::AfterCrash::Restore& restore : afterCrash_.restores()) {
    auto* row = new QWidget(restores_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* label = new WrappedText(qtext(restore.label), Theme::body(), Theme::secondaryText(), row);
    label->setFixedWidth(labelColumn);
    auto* value = new WrappedText(qtext(restore.value), Theme::controlTitle(), Theme::text(), row);
    value->setObjectName(qtext("carryon." + restore.id));
    // Aligned to the top, the label stays beside the first line of a value that wraps.
    line->addWidget(label, 0, Qt::AlignTop);
    line->addWidget(value, 1, Qt::AlignTop);
    restoreRows_->addWidget(row);
  }
  const std::optional<std::string> note = afterCrash_.broadcastNote();
  if (note) {
    auto* said = new WrappedText(qtext(*note), Theme::body(), Theme::secondaryText(), restores_);
    said->setObjectName("carryon.broadcastNote");
    restoreRows_->addWidget(said);
  }
}

// The old buttons are hidden at once but deleted only when control is back in the event loop, so a
// button whose click leads here is not destroyed while it is still emitting. On the first call
// both pointers are null and skipped.
void CarryOnView::arrange(bool stale) {
  for (QovButton* button : {first_, second_}) {
    if (button == nullptr) continue;
    buttons_->removeWidget(button);
    button->hide();
    button->deleteLater();
  }
  using Kind = QovButtonStyle::Kind;
  const QovButtonStyle tall{stale ? Kind::primary : Kind::live, 56, true};
  const QovButtonStyle small{Kind::secondary, 36, false};
  auto* carry = new QovButton("Carry on", stale ? small : tall, card_);
  carry->setObjectName("carryon.carryon");
  connect(carry, &QAbstractButton::clicked, this, [this] { afterCrash_.press(); });
  auto* fresh = new QovButton("Start fresh", stale ? tall : small, card_);
  fresh->setObjectName("carryon.fresh");
  connect(fresh, &QAbstractButton::clicked, this, [this] { afterCrash_.startFresh(); });
  // Order and style turn together: a fresh offer gives a tall Carry on above a small Start fresh,
  // a stale one a tall Start fresh above a small Carry on. carryOn_ follows the Carry on button
  // wherever it stands, for refresh() to relabel and disable.
  first_ = stale ? fresh : carry;
  second_ = stale ? carry : fresh;
  carryOn_ = carry;
  buttons_->addWidget(first_);
  buttons_->addWidget(second_, 0, Qt::AlignLeading);
  arrangedStale_ = stale;
}

// Uses click(), so Return runs the same handler as the mouse. During the check a fresh offer has
// its first button disabled and Return does nothing, while a stale one can still start fresh.
void CarryOnView::pressDefault() {
  if (first_ != nullptr && first_->isEnabled()) first_->click();
}

void CarryOnView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::canvas());
}

}  // namespace QovVovividir
