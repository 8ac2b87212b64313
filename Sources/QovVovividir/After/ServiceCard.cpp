/*
 * Builds a pressable card for one service: the still with its marks on top, then the name, the
 * start and a line of details. Everything is read from the flow and the service in the
 * constructor, including whether the card is chosen, which decides both the tick and the look
 * paintEvent() gives it. A press only asks the flow to select the service's file. Heights follow
 * from widths throughout, from the picture through MarkedStill to the card.
 */
#include "QovVovividir/After/ServiceCard.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/After/AfterWords.h"
#include "QovVovividir/After/Chip.h"
#include "QovVovividir/After/ChooseWords.h"
#include "QovVovividir/After/ClipsFlowViews.h"
#include "QovVovividir/After/FramePicture.h"
#include "QovVovividir/Components/OneLineText.h"
#include "QovVovividir/Components/RoundedBox.h"
#include "QovVovividir/Components/Symbols.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

// The chosen card's tick, in a light disc at the still's top left.
class ChosenTick final : public QWidget {
 public:
  explicit ChosenTick(QWidget* parent) : QWidget(parent) {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::text());
    painter.drawEllipse(QRectF(rect()));
    // Leaves 24 - 2 * 6.5 = 11 each way for the tick, centred in the disc.
    Symbols::paint(painter, QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5), "checkmark",
                   Theme::canvas());
  }
};

// The still with its marks laid over its corners, 8 in.
class MarkedStill final : public QWidget {
 public:
  MarkedStill(FramePicture* still, QWidget* tick, QWidget* tag)
      : still_(still), tick_(tick), tag_(tag) {
    still_->setParent(this);
    for (QWidget* mark : {tick_, tag_}) {
      // Either mark may be null: the tick on a card not chosen, the tag when there is nothing to
      // tell. Those present are raised so that the still does not cover them.
      if (mark != nullptr) {
        mark->setParent(this);
        mark->raise();
      }
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the card's layout would not ask heightForWidth(), and the still would lose
    // its proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return still_->heightForWidth(width); }
  QSize sizeHint() const override { return {236, heightForWidth(236)}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // No layout manages these children, so they are placed by hand: the still fills the box, and
    // the tag ends 8 short of the right edge. At a width of 236 a tag 90 wide starts at 236 - 8 -
    // 90 = 138.
    still_->setGeometry(rect());
    if (tick_ != nullptr) tick_->move(8, 8);
    if (tag_ != nullptr) tag_->move(width() - 8 - tag_->sizeHint().width(), 8);
  }

 private:
  FramePicture* still_;
  QWidget* tick_;
  QWidget* tag_;
};

OneLineText* smallLine(const QString& text) {
  return new OneLineText(text, Theme::font(12, Theme::Weight::regular), Theme::secondaryText(),
                         0.9);
}

}  // namespace

ServiceCard::ServiceCard(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                         bool chosen, QWidget* parent)
    : HoverButton(parent), chosen_(chosen) {
  setObjectName(QStringLiteral("clips.card.") + QString::fromStdString(service.id));
  setAccessibleName(QString::fromStdString(service.name));
  setCursor(Qt::PointingHandCursor);
  const bool sent = !clips.sent(service).empty();
  QWidget* tag = nullptr;
  if (const auto mark = ChooseWords::tag(service, sent)) {
    tag = new Chip(mark->title, mark->icon, mark->text, mark->fill);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  column->addWidget(new MarkedStill(ClipsFlowViews::picture(clips, service, 6, nullptr),
                                    chosen ? new ChosenTick(nullptr) : nullptr, tag));
  auto* words = new QVBoxLayout;
  words->setContentsMargins(4, 0, 4, 4);
  words->setSpacing(2);
  words->addWidget(new OneLineText(QString::fromStdString(service.name), Theme::controlTitle(),
                                   Theme::text(), 1));
  words->addWidget(smallLine(QString::fromStdString(
      AfterWords::longDay(service.started) + " \u00b7 " + AfterWords::time(service.started))));
  words->addWidget(smallLine(ChooseWords::line(clips, service)));
  column->addLayout(words);
  // Has to come after addLayout(): the text lines were made without a parent and become children
  // of the card only when their layout joins the column. Made to ignore the mouse, they let
  // presses fall through to the card.
  for (QWidget* child : findChildren<QWidget*>())
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (service.isRecordingNow()) {
    // Fades the whole card, children included, while the service is still being recorded.
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(0.55);
    setGraphicsEffect(dim);
  }
  // The card shows the flow's choice; a press asks the flow, which may decline.
  connect(this, &QAbstractButton::clicked, this, [&clips, service] {
    // The service is captured by copy, since the constructor's argument may be gone by then, but
    // the flow by reference, so it must outlive the card. With no file for the service the press
    // does nothing.
    if (const auto file = clips.part(service)) clips.select(*file);
  });
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Counts the layout's margins: at 236 the still gets 236 - 2 * 8 = 220 and is asked its height for
// that width.
int ServiceCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize ServiceCard::sizeHint() const { return {236, heightForWidth(236)}; }

void ServiceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (chosen_) {
    paintRoundedBox(painter, box, 10, Theme::hover());
    paintRoundedBorder(painter, box, 10, Theme::text(), 1.5);
  } else {
    paintRoundedBox(painter, box, 10, Theme::panel(), Theme::hairline());
  }
}

}  // namespace QovVovividir
