/*
 * Shows one recorded service as a single button that is updated in place. The constructor builds
 * what stays (picture, name, day and time) and ends with present(), which sets what may change:
 * tick, tag, last line and frame. MarkedStill positions the marks by hand over the picture,
 * outside any layout, so they add nothing to the height. A press only asks the flow; the card's
 * look follows at the next present().
 */
#include "QovVovividir/After/Clips/Choose/ChooseCard.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr int markInset = 8;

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
    // The insets leave an 11 by 11 square for the sign in the middle of the 24 wide disc.
    Symbols::paint(painter, QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5), "checkmark",
                   Theme::canvas());
  }
};

OneLineText* smallLine(const QString& text) {
  return new OneLineText(text, Theme::font(12, Theme::Weight::regular), Theme::secondaryText(),
                         0.9);
}

}  // namespace

// The still with its marks laid over its corners, 8 in: the tick while chosen, the tag when
// there is one.
class ChooseCard::MarkedStill final : public QWidget {
 public:
  explicit MarkedStill(FramePicture* still) : still_(still), tick_(new ChosenTick(this)) {
    still_->setParent(this);
    tick_->hide();
    // The tick became a child before the still did, so without this the still would cover it.
    tick_->raise();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  FramePicture& still() const { return *still_; }
  void setTicked(bool ticked) { tick_->setVisible(ticked); }
  // Takes the tag (none: no tag) in place of the one shown.
  void setTag(QWidget* tag) {
    // Deleting the old tag also takes it out of this widget's children; deleting none does
    // nothing.
    delete tag_;
    tag_ = tag;
    if (tag_ == nullptr) return;
    tag_->setParent(this);
    // Tags come and go after the card's constructor has made its children ignore the mouse, so
    // each new one needs this itself, or it would swallow presses.
    tag_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tag_->raise();
    // A new tag does not resize the still, so resizeEvent() would not place it.
    placeTag();
    tag_->show();
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return still_->heightForWidth(width); }
  QSize sizeHint() const override { return {236, heightForWidth(236)}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    still_->setGeometry(rect());
    tick_->move(markInset, markInset);
    placeTag();
  }

 private:
  void placeTag() {
    if (tag_ != nullptr) {
      tag_->resize(tag_->sizeHint());
      // Set from the right edge by the tag's own width: on a still 220 wide, a tag of 90 starts at
      // 122.
      tag_->move(width() - markInset - tag_->width(), markInset);
    }
  }

  FramePicture* still_;
  QWidget* tick_;
  QWidget* tag_ = nullptr;
};

// service_ is declared before still_ and so is filled first; the picture has to read the member,
// as the argument has been moved from by then.
ChooseCard::ChooseCard(Studio::ClipsFlow& clips, Studio::RecordedService service, bool chosen,
                       QWidget* parent)
    : HoverButton(parent),
      clips_(clips),
      service_(std::move(service)),
      still_(new MarkedStill(ClipsFlowViews::picture(clips_, service_, 6, nullptr))),
      line_(smallLine({})) {
  setObjectName(QStringLiteral("clips.card.") + QString::fromStdString(service_.id));
  setAccessibleName(QString::fromStdString(service_.name));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  column->addWidget(still_);
  auto* words = new QVBoxLayout;
  words->setContentsMargins(4, 0, 4, 4);
  words->setSpacing(2);
  words->addWidget(new OneLineText(QString::fromStdString(service_.name), Theme::controlTitle(),
                                   Theme::text(), 1));
  words->addWidget(smallLine(QString::fromStdString(
      AfterWords::longDay(service_.started) + " \u00b7 " + AfterWords::time(service_.started))));
  words->addWidget(line_);
  column->addLayout(words);
  // The children let the mouse through so that the whole card acts as one button. This has to
  // follow addLayout(), since the texts get the card as their parent only there and would not be
  // found earlier.
  for (QWidget* child : findChildren<QWidget*>())
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (service_.isRecordingNow()) {
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(0.55);
    setGraphicsEffect(dim);
  }
  // The card shows the flow's choice; a press asks the flow, which may decline.
  connect(this, &QAbstractButton::clicked, this, [this] {
    // When the flow names no part for the service, the press does nothing.
    if (const auto file = clips_.part(service_)) clips_.select(*file);
  });
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // chosen_ starts false and tag_ empty, matching the hidden tick and missing tag, so this first
  // call sets only what differs from that.
  present(chosen);
}

void ChooseCard::present(bool chosen) {
  if (chosen != chosen_) {
    chosen_ = chosen;
    still_->setTicked(chosen_);
    setAccessibleDescription(chosen_ ? QStringLiteral("selected") : QString());
    update();
  }
  const auto tag = ChooseWords::tag(service_, !clips_.sent(service_).empty());
  // Compared by title, icon and colours, so an unchanged tag keeps its chip instead of having it
  // made again.
  if (tag != tag_) {
    tag_ = tag;
    still_->setTag(tag_ ? new Chip(tag_->title, tag_->icon, tag_->text, tag_->fill) : nullptr);
  }
  line_->setText(ChooseWords::line(clips_, service_));
  const ClipsFlowViews::Still at = ClipsFlowViews::still(clips_, service_);
  still_->still().setFrame(at.file, at.seconds);
}

const FramePicture& ChooseCard::still() const { return still_->still(); }

// The layout counts its margins in: at 236 the still is measured at 220, and the 16 above and
// below are added to the result.
int ChooseCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize ChooseCard::sizeHint() const { return {236, heightForWidth(236)}; }

// Draws just the ground and the edge; the still and the texts are children and paint themselves on
// top.
void ChooseCard::paintEvent(QPaintEvent*) {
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
