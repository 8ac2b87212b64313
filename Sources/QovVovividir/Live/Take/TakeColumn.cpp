/*
 * Stacks the buttons that drive the rig's switcher and mirrors the switcher's state back onto
 * them. Clicks go straight to the switcher and change no widget here; refresh(), run through
 * observations_, is where the chosen transition, the length and the music break's face are set.
 * The fade length alone carries the transition: 0 is a hard cut, anything above is a fade. A
 * control that shows state therefore needs its click handler in the constructor and its display in
 * refresh().
 */
#include "QovVovividir/Live/Take/TakeColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/StackedButton.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Live/Take/TransitionChoice.h"

namespace QovVovividir {
namespace {

using Kind = QovButtonStyle::Kind;

QLabel* plainLine(const QString& text, const QFont& font, const QColor& colour) {
  auto* line = new QLabel(text);
  // Plain text keeps the label from reading its string as markup.
  line->setTextFormat(Qt::PlainText);
  line->setFont(font);
  QPalette colours = line->palette();
  colours.setColor(QPalette::WindowText, colour);
  line->setPalette(colours);
  return line;
}

QFont spacedLabel() {
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return font;
}

}  // namespace

TakeColumn::TakeColumn(Platform::MainQueue& main, Studio::Rig& rig, bool compact, QWidget* parent)
    : QWidget(parent), rig_(rig) {
  // A fixed width also sets the minimum width, which refresh() relies on when it cuts the return
  // label.
  setFixedWidth(compact ? 132 : 160);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Together with the stretch at the end, this centres the buttons vertically.
  column->addStretch();

  auto* header = plainLine(QStringLiteral("NEXT → LIVE"), spacedLabel(), Theme::amber());
  column->addWidget(header, 0, Qt::AlignHCenter);

  // The click handlers below capture this reference, not the column, so the switcher must live as
  // long as the buttons do.
  Studio::Switcher& switcher = rig.switcher();
  auto* take = new StackedButton({Kind::primary, 56, true}, 2);
  take->setObjectName(QStringLiteral("live.take"));
  take->setAccessibleName(QStringLiteral("Take"));
  auto* takeTitle = new QWidget;
  auto* takeRow = new QHBoxLayout(takeTitle);
  takeRow->setContentsMargins(0, 0, 0, 0);
  takeRow->setSpacing(8);
  takeRow->addWidget(new SymbolView("arrow.right", take->buttonStyle().titleColour(), QSize(14, 14)));
  takeRow->addWidget(take->faceLine(QStringLiteral("Take"), Theme::controlTitle()));
  take->addToFace(takeTitle);
  take->addToFace(new KeyCap(QStringLiteral("Space")));
  connect(take, &QAbstractButton::clicked, this, [&switcher] { switcher.take(); });
  column->addWidget(take);

  auto* cut = new StackedButton({Kind::secondary, 44, true}, 4);
  cut->setObjectName(QStringLiteral("live.cut"));
  cut->setAccessibleName(QStringLiteral("Cut"));
  cut->addToFace(cut->faceLine(QStringLiteral("Cut"), Theme::controlTitle()));
  cut->addToFace(new KeyCap(QStringLiteral("↩")));
  connect(cut, &QAbstractButton::clicked, this, [&switcher] { switcher.cut(); });
  column->addWidget(cut);

  // This button and its three face parts are members because refresh() changes them; Take and Cut
  // look the same in every state and stay local.
  musicBreak_ = new StackedButton({Kind::secondary, 44, true}, 4);
  musicBreak_->setObjectName(QStringLiteral("live.musicbreak"));
  musicBreakTitle_ = musicBreak_->faceLine(QStringLiteral("Music break"), Theme::controlTitle());
  musicBreakKey_ = new KeyCap(QStringLiteral("Alt+B"));
  // Starts empty and shares the face with the key cap: refresh() shows one or the other.
  musicBreakReturn_ = musicBreak_->faceLine(QString(), Theme::label());
  musicBreak_->addToFace(musicBreakTitle_);
  musicBreak_->addToFace(musicBreakKey_);
  musicBreak_->addToFace(musicBreakReturn_);
  connect(musicBreak_, &QAbstractButton::clicked, this, [&switcher] { switcher.musicBreak(); });
  column->addWidget(musicBreak_);

  if (!compact) {
    column->addSpacing(4);
    column->addWidget(plainLine(QStringLiteral("Transition"), Theme::body(), Theme::secondaryText()),
                      0, Qt::AlignHCenter);
  }
  // Choosing a fade from a hard cut picks the second offered length; a chosen fade stays.
  fade_ = new TransitionChoice(QStringLiteral("Fade"), [&switcher] {
    if (switcher.fadeSeconds() == 0) switcher.setTransition(Studio::Switcher::fadeChoices[1]);
  });
  fade_->setObjectName(QStringLiteral("live.fade"));
  column->addWidget(fade_);
  // Length 0 is how the switcher is told to cut; the fade length chosen before is not remembered
  // here.
  hardCut_ = new TransitionChoice(QStringLiteral("Hard cut"), [&switcher] { switcher.setTransition(0); });
  hardCut_->setObjectName(QStringLiteral("live.hardcut"));
  column->addWidget(hardCut_);

  // The text is left empty because refresh() writes it from the current fade length.
  length_ = new QovButton("", {Kind::secondary, 32, true});
  length_->setObjectName(QStringLiteral("live.fadeseconds"));
  connect(length_, &QAbstractButton::clicked, this,
          [&switcher] { switcher.setTransition(nextLength(switcher.fadeSeconds())); });
  column->addWidget(length_);
  column->addStretch();

  // Comes after all the widgets are made, since refresh() uses each of the stored pointers.
  observations_.follow(main, [this] { refresh(); });
}

QString TakeColumn::lengthLabel(double seconds) {
  // Written as a negated test so that negative values and NaN also read "0 s".
  if (!(seconds > 0)) return QStringLiteral("0 s");
  // The number follows the user's locale: 0.5 reads "0.5 s" in English and "0,5 s" in German.
  return QLocale().toString(seconds) + QStringLiteral(" s");
}

// Finds the length by exact comparison, so a value that is merely close to an offered one counts
// as unknown and gives the first. The modulo wraps the end: with three lengths, index 2 leads to
// (2 + 1) % 3 = 0.
double TakeColumn::nextLength(double seconds) {
  const auto& choices = Studio::Switcher::fadeChoices;
  const auto found = std::find(choices.begin(), choices.end(), seconds);
  if (found == choices.end()) return choices.front();
  return choices[static_cast<std::size_t>(found - choices.begin() + 1) % choices.size()];
}

void TakeColumn::refresh() {
  const Studio::Switcher& switcher = rig_.switcher();
  const double seconds = switcher.fadeSeconds();
  fade_->setChosen(seconds > 0);
  hardCut_->setChosen(seconds == 0);
  length_->setText(lengthLabel(seconds));
  // Disabled for a hard cut, so a click on the length cannot turn a cut into a fade.
  length_->setEnabled(seconds > 0);

  const bool breakOn = switcher.musicBreakOn();
  // Restyles the one button instead of swapping it, so its click connection stays; the size values
  // repeat those of the constructor.
  musicBreak_->restyle({breakOn ? Kind::live : Kind::secondary, 44, true});
  musicBreakTitle_->setText(breakOn ? QStringLiteral("MUSIC BREAK") : QStringLiteral("Music break"));
  musicBreakKey_->setVisible(!breakOn);
  musicBreakReturn_->setVisible(breakOn);
  // The scene's name may be of any length: the return label keeps to one line, cut at its end.
  const QString back =
      breakOn ? QString::fromStdString(switcher.musicBreakReturn(rig_.name(rig_.liveScene())))
              : QString();
  // Cuts to the column's fixed width less 16: 160 leaves 144, and the compact 132 leaves 116.
  // Using minimumWidth() makes this right even before the first layout.
  musicBreakReturn_->setText(QFontMetrics(musicBreakReturn_->font())
                                 .elidedText(back, Qt::ElideRight, minimumWidth() - 16));
  // Screen readers get the whole return text, not the shortened one drawn on the button.
  musicBreak_->setAccessibleName(breakOn ? musicBreakTitle_->text() + QLatin1Char(' ') + back
                                         : musicBreakTitle_->text());
}

}  // namespace QovVovividir
