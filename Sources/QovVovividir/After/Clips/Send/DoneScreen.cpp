/*
 * Builds the page shown once a sermon has been sent, in one pass in the constructor: tick, heading
 * and promise, clip pictures, two buttons, stacked in a card inside a FlowPage. After that just
 * the promise text changes, rewritten by an observer when the flow's e-mail address does. The
 * buttons act through what their lambdas hold, the desktop actions and the flow, and not through
 * this widget.
 */
#include "QovVovividir/After/Clips/Send/DoneScreen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Welcome/OutputsArt.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// The green tick on its pale green disc.
class SentTick final : public QWidget {
 public:
  SentTick() { setFixedSize(72, 72); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor disc = Theme::green();
    disc.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    // The disc fills the fixed 72-point square. The tick's box is 30 wide and starts at 21, so 21
    // + 30 + 21 = 72 keeps it centred; change one of these numbers and the others must follow.
    painter.drawEllipse(QRectF(rect()));
    Symbols::paint(painter, QRectF(21, 21, 30, 30), "checkmark", Theme::green());
  }
};

QWidget* centredText(WrappedText* text) {
  text->setAlignment(Qt::AlignHCenter);
  return text;
}

// The picture in the middle of a row as wide as it is offered, which asks for the picture's
// own width.
QWidget* centred(QWidget* picture) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Equal stretches either side take up the spare width, so the picture keeps its own size while
  // the row grows.
  layout->addStretch(1);
  layout->addWidget(picture);
  layout->addStretch(1);
  return row;
}

}  // namespace

DoneScreen::DoneScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                       std::string sermonID, std::shared_ptr<DesktopActions> desktop,
                       QWidget* parent)
    : QWidget(parent),
      promise_(new WrappedText(promise(clips->emailTo()), Theme::font(15, Theme::Weight::regular),
                               Theme::secondaryText())) {
  promise_->setMaximumWidth(520);
  auto* words = new QWidget;
  auto* wordsColumn = new QVBoxLayout(words);
  wordsColumn->setContentsMargins(0, 0, 0, 0);
  wordsColumn->setSpacing(8);
  wordsColumn->addWidget(
      centredText(new WrappedText(QStringLiteral("Your clips are on the way"),
                                  Theme::font(28, Theme::Weight::bold), Theme::text())),
      0, Qt::AlignHCenter);
  wordsColumn->addWidget(centredText(promise_), 0, Qt::AlignHCenter);

  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // Worked out once, here, so the button opens this sermon's page whatever the flow moves on to
  // later.
  const QUrl sermon(QString::fromStdString(clips->sermonURL(sermonID).absoluteString));
  row->addWidget(new AfterButton(
      QStringLiteral("Open in Pellora"), "arrow.up.right.square", QovButtonStyle::Kind::primary, 44,
      std::nullopt, false, std::nullopt, QStringLiteral("clips.open"),
      [desktop = std::move(desktop), sermon] { desktop->openAddress(sermon); }));
  row->addWidget(new AfterButton(QStringLiteral("Make clips from another recording"), "clips",
                                 QovButtonStyle::Kind::secondary, 44, std::nullopt, false,
                                 std::nullopt, QStringLiteral("clips.another"),
                                 [clips] { clips->another(); }));

  // Every piece centred in a column as wide as the card; the pictures choose their size by
  // that width.
  auto* column = new QWidget;
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* pieces = new QVBoxLayout(column);
  pieces->setContentsMargins(0, 0, 0, 0);
  pieces->setSpacing(20);
  pieces->addWidget(new SentTick, 0, Qt::AlignHCenter);
  pieces->addWidget(
      new FirstThatFits({centred(new OutputsArt(104, 118)), centred(new OutputsArt(70, 80))}));
  pieces->addWidget(words, 0, Qt::AlignHCenter);
  pieces->addWidget(buttons, 0, Qt::AlignHCenter);
  auto* card =
      new AfterCard(28, 20, Theme::panel(), Theme::hairline(), 10, true, Qt::AlignCenter, {column});
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  // Step 5 is one past the last of the flow's four steps, which is how the page shows them all as
  // done.
  page_ = new FlowPage({QStringLiteral("done"), 5, false, false, false}, card);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  // Reads the address inside the observed function, so a later change rewrites the promise. As a
  // member, observations_ is destroyed before the QWidget base deletes the label this writes to.
  observations_.follow(main, [this, clips] { promise_->setText(promise(clips->emailTo())); });
}

// The middle sentence brings its own leading space and full stop, and the last one its leading
// space, so the text joins cleanly either way. With no address it reads "They’re ready in about 15
// minutes. You can close Tessary."
QString DoneScreen::promise(const std::optional<std::string>& emailTo) {
  QString middle;
  if (emailTo) {
    middle = QStringLiteral(" We\u2019ll email you at ") + QString::fromStdString(*emailTo) +
             QStringLiteral(" when they are.");
  }
  return QStringLiteral("They\u2019re ready in about 15 minutes.") + middle +
         QStringLiteral(" You can close Tessary.");
}

}  // namespace QovVovividir
