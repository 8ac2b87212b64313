/*
 * Builds the card's content three times, from roomy to tight, and lets FirstThatFits show one of
 * the three. Each arrangement is a row of words and buttons beside pictures. The hero passes size
 * questions and resizes on to the chooser, and paints only the panel, glow and edge behind it. The
 * newest service is read while the arrangements are built, so a later recording appears only in a
 * new hero.
 */
#include "QovVovividir/After/Clips/Welcome/WelcomeHero.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <optional>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Welcome/ArtPicture.h"
#include "QovVovividir/After/Clips/Welcome/OutputsArt.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeScreen.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr double corner = 14;

// Changes one role in a copy of the palette and sets the copy back, so the widget's other colours
// stay as they were.
void colour(QWidget& widget, const QColor& text) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::WindowText, text);
  widget.setPalette(colours);
}

QLabel* smallLine(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setFont(Theme::font(12, Theme::Weight::regular));
  colour(*label, Theme::secondaryText());
  // Fixed both ways, the label keeps the size of its text and the layout can't squeeze it.
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

// The words and buttons: 330 wide at the least and by preference, wider when there is room.
class HeroWords final : public QWidget {
 public:
  HeroWords(const std::shared_ptr<Studio::ClipsFlow>& clips,
            const std::function<void()>& otherFolder) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new CapsLabel(QStringLiteral("Pellora"), Theme::secondaryText()));
    auto* headline = new WrappedText(QStringLiteral("Sunday\u2019s sermon, ready to post all week"),
                                     Theme::font(32, Theme::Weight::bold), Theme::text());
    // In a column wider than 350 the headline still wraps at 350, while the lead below goes on to
    // 440.
    headline->setMaximumWidth(350);
    column->addWidget(headline);
    auto* lead = new WrappedText(
        QStringLiteral("Clips with captions, social posts, a small group guide, an email recap "
                       "and sermon notes, made from the sermon Tessary just recorded."),
        Theme::font(15, Theme::Weight::regular), Theme::secondaryText());
    lead->setMaximumWidth(440);
    column->addWidget(lead);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    // The handler holds its own copy of the shared pointer, so the flow stays alive for as long as
    // the handler does.
    buttons->addWidget(
        new AfterButton(QStringLiteral("Make clips from a recording"), "clips",
                        QovButtonStyle::Kind::primary, 44, std::nullopt, false, std::nullopt,
                        QStringLiteral("clips.start"), [clips] { clips->start(std::nullopt); }),
        0, Qt::AlignLeft);
    buttons->addWidget(
        new AfterButton(QStringLiteral("Use a video from another folder or drive"), "folder",
                        QovButtonStyle::Kind::secondary, 44, std::nullopt, false, std::nullopt,
                        QStringLiteral("clips.otherfolder"), otherFolder),
        0, Qt::AlignLeft);
    column->addLayout(buttons);
    // The layout may not go below 330, the same width the size hint reports. The wrapped texts
    // grow taller as they narrow, so the policy says that height follows width.
    setMinimumWidth(ideal);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // Asks for the height the column needs at exactly 330, in place of the layout's own wish for
  // width.
  QSize sizeHint() const override { return {ideal, heightForWidth(ideal)}; }

 private:
  static constexpr int ideal = 330;
};

// The newest finished service's still in its frame, else the "sermon" art at its own size.
QWidget* latestPicture(const std::shared_ptr<Studio::ClipsFlow>& clips, bool large) {
  auto* frame = new QWidget;
  frame->setFixedSize(large ? QSize(120, 68) : QSize(96, 54));
  const auto service = WelcomeScreen::latest(clips->board()->services.get());
  // The cast gives both branches one type: they make different widget classes, which the
  // conditional operator can't join by itself.
  QWidget* picture =
      service ? static_cast<QWidget*>(ClipsFlowViews::picture(*clips, *service, 6, frame))
              : new ArtPicture(QStringLiteral("sermon"), 120, 68, 6, frame);
  // Must come before the move below, which centres by the picture's size. The still fills the
  // frame exactly, so its offset is 0, 0.
  if (service) picture->setFixedSize(frame->size());
  // Art of 120 by 68 in the 96 by 54 frame gets the offset -12, -7. The frame is its parent and
  // clips it, so the same amount is cut from opposite sides.
  picture->move((frame->width() - picture->width()) / 2, (frame->height() - picture->height()) / 2);
  return frame;
}

// `phone` and `post` are the widths of the example tiles. Without `recording` the still, its
// caption and the arrow are left out, which is what makes the last arrangement the narrowest.
QWidget* arranged(const std::shared_ptr<Studio::ClipsFlow>& clips,
                  const std::function<void()>& otherFolder, int phone, int post, bool recording) {
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(28, 28, 28, 28);
  row->setSpacing(24);
  // The words have the row's only stretch, so spare width goes to them and not to the pictures.
  row->addWidget(new HeroWords(clips, otherFolder), 1, Qt::AlignVCenter);

  auto* pictures = new QHBoxLayout;
  pictures->setSpacing(14);
  if (recording) {
    auto* sunday = new QVBoxLayout;
    sunday->setSpacing(8);
    sunday->addStretch(1);
    // Phones of 100 or more go with the large frame: 120 gives 120 by 68, and 64 gives 96 by 54.
    sunday->addWidget(latestPicture(clips, phone >= 100), 0, Qt::AlignHCenter);
    sunday->addWidget(smallLine(QStringLiteral("Sunday\u2019s recording")), 0, Qt::AlignHCenter);
    sunday->addStretch(1);
    pictures->addLayout(sunday);
    auto* arrow = new AfterIcon("arrow.right", 22);
    colour(*arrow, Theme::secondaryText());
    pictures->addWidget(arrow, 0, Qt::AlignVCenter);
  }
  pictures->addWidget(new OutputsArt(phone, post), 0, Qt::AlignVCenter);
  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  right->addLayout(pictures);
  right->addWidget(
      smallLine(QStringLiteral("Plus a small group guide, an email recap and sermon notes")), 0,
      Qt::AlignRight);
  row->addLayout(right);
  return made;
}

}  // namespace

// The order, widest first, is what arrangement() counts by. The chooser is built from the list, so
// arrangements_ has to stay declared before fits_: members are initialised in the order of their
// declaration.
WelcomeHero::WelcomeHero(const std::shared_ptr<Studio::ClipsFlow>& clips,
                         const std::function<void()>& otherFolder, QWidget* parent)
    : QWidget(parent),
      arrangements_{arranged(clips, otherFolder, 120, 140, true),
                    arranged(clips, otherFolder, 64, 76, true),
                    arranged(clips, otherFolder, 64, 76, false)},
      fits_(new FirstThatFits(arrangements_, this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Finds the shown widget in the list by its address and counts from 1, so the second arrangement
// gives 2; 0 means that none of them matched. The cast holds because the constructor always makes
// fits_ a FirstThatFits.
int WelcomeHero::arrangement() const {
  for (std::size_t at = 0; at < arrangements_.size(); ++at) {
    if (&static_cast<const FirstThatFits*>(fits_)->shown() == arrangements_[at]) {
      return static_cast<int>(at) + 1;
    }
  }
  return 0;
}

// The hero has no layout of its own, so the chooser's size needs are passed up by hand here and in
// the two hints below.
int WelcomeHero::heightForWidth(int width) const { return fits_->heightForWidth(width); }
QSize WelcomeHero::sizeHint() const { return fits_->sizeHint(); }
QSize WelcomeHero::minimumSizeHint() const { return fits_->minimumSizeHint(); }

void WelcomeHero::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With no layout to do it, this is what gives the chooser its place; without it, the content
  // would not follow the card's size.
  fits_->setGeometry(rect());
}

void WelcomeHero::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), corner, corner);
  // Keeps both fills, which are plain rectangles, out of the card's rounded corners.
  painter.setClipPath(card);
  painter.fillRect(rect(), Theme::panel());
  // The glow is drawn in the unit square and stretched over the card: an ellipse of the card's
  // proportions.
  QRadialGradient glow(QPointF(0.85, 0), 0.9);
  // On a card 1000 by 400 the centre lies at 850, 0 and the glow reaches 900 across and 360 down.
  // It ends in the panel's own colour, so no seam shows where it stops.
  glow.setColorAt(0, QColor(34, 28, 51));
  glow.setColorAt(1, Theme::panel());
  // The scale must be undone before the edge is drawn, or its path would be stretched as well.
  painter.save();
  painter.scale(width(), height());
  painter.fillRect(QRectF(0, 0, 1, 1), glow);
  painter.restore();
  painter.setClipping(false);
  QPainterPath edge;
  // Moved in by half a unit, the line of width 1 lies wholly within the card.
  edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
  painter.setPen(QPen(Theme::hairline(), 1));
  painter.drawPath(edge);
}

}  // namespace QovVovividir
