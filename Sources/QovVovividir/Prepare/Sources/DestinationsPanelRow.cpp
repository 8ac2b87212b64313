/*
 * Lays out one destination as two lines on a painted card: icon, name, key state and remove above,
 * the test and change buttons and the test's sentence below. The key state and live are fixed when
 * the row is built and decide what is enabled. Presses go to the actions the owner gave, and the
 * owner reports back through showTest, the one thing that changes a row afterwards; the row itself
 * remembers no test.
 */
#include "QovVovividir/Prepare/Sources/DestinationsPanelRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"

namespace QovVovividir {

namespace {

constexpr int inset = 12;
constexpr int spacing = 8;
const QovButtonStyle rowButton{QovButtonStyle::Kind::secondary, 32, false};

// The layout has no parent yet; adding it to the row's column gives it one.
QHBoxLayout* line() {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing);
  return line;
}

}  // namespace

DestinationsPanelRow::DestinationsPanelRow(const Studio::SavedDestination& destination, bool hasKey,
                                           bool live, Actions actions, QWidget* parent)
    : QWidget(parent),
      hasKey_(hasKey),
      live_(live),
      test_(new QovButton("Test connect", rowButton, this)),
      said_(new WrappedText({}, Theme::body(), Theme::secondaryText(), this)) {
  // Starts the object names of the row's parts too: an id of "a1" gives "destinations.a1",
  // "destinations.a1.test" and so on, so ids must differ for the names to differ.
  const QString id = QStringLiteral("destinations.") + QString::fromStdString(destination.id);
  setObjectName(id);

  auto* name = new OneLineText(QString::fromStdString(destination.name), Theme::controlTitle(),
                               Theme::text(), 1, this);
  auto* key = new OneLineText(
      hasKey ? QStringLiteral("Key saved in your keyring") : QStringLiteral("Needs a key"),
      Theme::body(), hasKey ? Theme::secondaryText() : Theme::amber(), 1, this);
  key->setObjectName(id + ".key.state");
  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(2);
  words->addWidget(name);
  words->addWidget(key);

  auto* remove =
      new IconButton("trash", QStringLiteral("Remove…"), Theme::text(), std::move(actions.remove));
  remove->setObjectName(id + ".remove");
  // While live, a destination can be neither removed nor changed; testing is held back in
  // showTest.
  remove->setEnabled(!live);

  QHBoxLayout* top = line();
  top->addWidget(new DestinationIcon(destination.kind, std::nullopt), 0, Qt::AlignVCenter);
  top->addLayout(words, 1);
  top->addWidget(remove, 0, Qt::AlignVCenter);

  test_->setObjectName(id + ".test");
  // Each action is moved out once, into its own button. The test and change actions must be set,
  // as calling an empty std::function throws.
  connect(test_, &QAbstractButton::clicked, this, std::move(actions.test));
  auto* change = new QovButton("Change…", rowButton, this);
  change->setObjectName(id + ".change");
  change->setEnabled(!live);
  connect(change, &QAbstractButton::clicked, this, std::move(actions.change));
  said_->setObjectName(id + ".said");
  // Hidden, the sentence still holds its place, so the buttons stay at the leading edge.
  QSizePolicy holds = said_->sizePolicy();
  holds.setRetainSizeWhenHidden(true);
  said_->setSizePolicy(holds);

  QHBoxLayout* bottom = line();
  bottom->addWidget(test_, 0, Qt::AlignVCenter);
  bottom->addWidget(change, 0, Qt::AlignVCenter);
  bottom->addWidget(said_, 1, Qt::AlignVCenter);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(inset, inset, inset, inset);
  column->setSpacing(spacing);
  column->addLayout(top);
  column->addLayout(bottom);
  // Gives the test button its first enabled state from the key and live, and hides the sentence.
  showTest(false, std::nullopt);
}

void DestinationsPanelRow::showTest(bool testing, const std::optional<QString>& said) {
  test_->setText(testing ? QStringLiteral("Testing…") : QStringLiteral("Test connect"));
  // All three must hold: no test running, a key stored and not live. With a key and not live, the
  // button goes off as a test starts and on again when it ends; without a key it stays off.
  test_->setEnabled(!testing && hasKey_ && !live_);
  said_->setText(said.value_or(QString()));
  // An empty sentence still counts as one and is shown; only an absent one hides the label.
  said_->setVisible(said.has_value());
}

void DestinationsPanelRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

}  // namespace QovVovividir
