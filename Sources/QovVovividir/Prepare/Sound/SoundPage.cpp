/*
 * Assembles the Sound page: a scrolling row of source strips ending in the master strip, beside a
 * card with listening, delay and silence settings. Changes in the rig arrive in two passes: read()
 * collects the sources and touches the other values to be followed, then present() writes to the
 * widgets. present() calls rebuild() when the sources' ids or kinds differ from those last built,
 * and strips and delay rows are then replaced together. Meter levels do not take this path; a
 * timer fetches them through readMeters().
 */
#include "QovVovividir/Prepare/Sound/SoundPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "HealthWatch/Watch/HealthWatch.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/Prepare/Page/PrepareHeading.h"
#include "QovVovividir/Prepare/Page/PreparePageLook.h"
#include "QovVovividir/Prepare/Sound/ListenSettings.h"
#include "QovVovividir/Prepare/Sound/SoundDelayRow.h"
#include "QovVovividir/Prepare/Sound/SoundMasterStrip.h"
#include "QovVovividir/Prepare/Sound/SoundStrip.h"
#include "Studio/Session/Rig.h"
#include "Studio/Sound/SoundLine.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

constexpr int margin = 32;

QLabel* wrapped(const QString& text, QWidget* parent) {
  QLabel* label = sheetText(Theme::body(), Theme::secondaryText(), parent);
  label->setWordWrap(true);
  label->setText(text);
  return label;
}

// A section's header with 8 pt more above it than the column's spacing.
void addSection(QVBoxLayout& column, const QString& title) {
  column.addSpacing(8);
  column.addWidget(new PanelHeader(title));
}

}  // namespace

SoundPage::SoundPage(Studio::Rig& rig, AddSource addSource, QWidget* parent)
    : QWidget(parent), rig_(rig), addSource_(std::move(addSource)) {
  setObjectName(QStringLiteral("sound"));
  givePreparePageLook(*this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(margin, margin, margin, margin);
  page->setSpacing(16);

  // Without an addSource callback there is no button, and the heading is given null in its place.
  QovButton* add = nullptr;
  if (addSource_) {
    add = new QovButton("Add source", {QovButtonStyle::Kind::secondary, 36, false});
    add->setObjectName(QStringLiteral("sound.addsource"));
    add->setSymbol("plus", false);
    connect(add, &QAbstractButton::clicked, this, [this] { addSource_(); });
  }
  page->addWidget(new PrepareHeading(
      QStringLiteral("Sound"),
      QStringLiteral("Green is comfortable, amber is loud, red will distort."), add, this));

  said_ = sheetText(Theme::body(), Theme::amber(), this);
  said_->setObjectName(QStringLiteral("sound.said"));
  said_->setWordWrap(true);
  said_->hide();
  page->addWidget(said_);

  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  row->addWidget(makeStripsArea(), 1);
  row->addWidget(makeSide());
  page->addLayout(row, 1);

  // Following starts after the strips area and the side card are made, because present() and
  // rebuild() use the widgets and layouts those calls create.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
  new ShownTimer(*this, rig_.main(), meterSeconds, [this] { readMeters(); });
}

SoundPage::~SoundPage() { observations_.endAll(); }

// A kind belongs on this page when Studio::soundKind() gives a value for it; read() uses this to
// pick the sources.
bool SoundPage::bringsSound(Kind kind) { return Studio::soundKind(kind).has_value(); }

QString SoundPage::silenceWords(double seconds) {
  // Only the label is rounded to whole seconds: 9.6 would read "Warn after 10 seconds". The combo
  // box keeps the exact value as the item's data.
  return QStringLiteral("Warn after ") + QString::number(std::llround(seconds)) +
         QStringLiteral(" seconds");
}

// The row starts with the master strip and a stretch. rebuild() inserts the source strips in front
// of both, so the master stays last and the stretch takes the spare width.
QWidget* SoundPage::makeStripsArea() {
  auto* body = new QWidget;
  stripsRow_ = new QHBoxLayout(body);
  stripsRow_->setContentsMargins(0, 0, 0, 0);
  stripsRow_->setSpacing(12);
  master_ = new SoundMasterStrip(rig_, body);
  stripsRow_->addWidget(master_);
  stripsRow_->addStretch(1);
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("sound.strips"));
  area->setFrameShape(QFrame::NoFrame);
  // The body grows to the viewport's height, which gives the faders and meters their length.
  area->setWidgetResizable(true);
  // A bar that is always there keeps the viewport's height the same whether or not the strips
  // overflow.
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(body);
  area->viewport()->setAutoFillBackground(false);
  // This must come after setWidget(), which turns the widget's background filling on. Before it,
  // the setting would be lost and the page's look would be covered.
  body->setAutoFillBackground(false);
  return area;
}

QWidget* SoundPage::makeSide() {
  auto* card = new PrepareCard(0, this);
  card->setObjectName(QStringLiteral("sound.side"));
  card->setFixedWidth(sideWidth);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  column->addWidget(new PanelHeader(QStringLiteral("Listen")));
  column->addWidget(makeListenSwitch(content));
  settings_ = new ListenSettings(rig_, content);
  column->addWidget(settings_);
  column->addWidget(makeHearingOnly(content));

  addSection(*column, QStringLiteral("Lip sync"));
  column->addWidget(wrapped(QStringLiteral("Delay a sound that comes before the picture. Bring "
                                           "a late one forward with a negative delay."),
                            content));
  delays_ = new QVBoxLayout;
  delays_->setSpacing(12);
  // Adding the layout to the column also ties it to `content`, which rebuild() later gets from
  // delays_->parentWidget() as the parent for new rows.
  column->addLayout(delays_);

  addSection(*column, QStringLiteral("Alerts"));
  column->addWidget(makeSilence(content));
  column->addWidget(wrapped(QStringLiteral("Said on Live when viewers hear nothing for this "
                                           "long, but not in a Music break or a scene meant to "
                                           "be silent."),
                            content));
  column->addStretch(1);
  card->column()->addWidget(cardScroll(content, card));
  return card;
}

QWidget* SoundPage::makeListenSwitch(QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  QLabel* title = sheetText(Theme::controlTitle(), Theme::text(), line);
  title->setText(QStringLiteral("Listen on this computer"));
  words->addWidget(title);
  words->addWidget(wrapped(
      QStringLiteral("Hear what viewers hear. Viewers and the recording are not changed."), line));
  row->addLayout(words, 1);
  listen_ = new SwitchToggle(QStringLiteral("Listen on this computer"), false,
                             SwitchToggle::Size::regular, line);
  listen_->setObjectName(QStringLiteral("sound.listen"));
  connect(listen_, &QAbstractButton::clicked, this, [this](bool on) {
    // The second argument is empty because no single source is singled out: the switch starts the
    // whole mix.
    rig_.soundPage().listen(on, std::nullopt);
    // Listening that could not start leaves the switch off.
    listen_->setOn(rig_.soundPage().listening());
  });
  row->addWidget(listen_, 0, Qt::AlignTop);
  return line;
}

// The line is made once and starts hidden. present() fills in the name and shows it only while
// listening is on and limited to one source.
QWidget* SoundPage::makeHearingOnly(QWidget* parent) {
  hearingOnly_ = new QWidget(parent);
  auto* row = new QHBoxLayout(hearingOnly_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  hearingOnlyName_ = sheetText(Theme::body(), Theme::amber(), hearingOnly_);
  hearingOnlyName_->setObjectName(QStringLiteral("sound.hearingonly"));
  row->addWidget(hearingOnlyName_, 1);
  auto* whole = new QovButton("Whole mix", {QovButtonStyle::Kind::secondary, 28, false},
                              hearingOnly_);
  whole->setObjectName(QStringLiteral("sound.wholemix"));
  // This is the same call the listen switch makes when turned on. The line is not hidden here; it
  // goes when present() sees that no single source is set.
  connect(whole, &QAbstractButton::clicked, this,
          [this] { rig_.soundPage().listen(true, std::nullopt); });
  row->addWidget(whole);
  hearingOnly_->hide();
  return hearingOnly_;
}

QWidget* SoundPage::makeSilence(QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  QLabel* title = sheetText(Theme::controlTitle(), Theme::text(), line);
  title->setText(QStringLiteral("Silence"));
  row->addWidget(title);
  silence_ = new QComboBox(line);
  silence_->setObjectName(QStringLiteral("sound.silence"));
  silence_->setAccessibleName(QStringLiteral("Silence"));
  title->setBuddy(silence_);
  for (const double seconds : HealthWatch::HealthWatch::silenceChoices) {
    silence_->addItem(silenceWords(seconds), seconds);
  }
  // Only a user's choice sends `activated`, and the seconds come from the item's data rather than
  // from its rounded words.
  connect(silence_, &QComboBox::activated, this, [this](int index) {
    rig_.soundPage().setSilenceAfter(silence_->itemData(index).toDouble());
  });
  row->addWidget(silence_, 1);
  return line;
}

void SoundPage::read() {
  // The list is filled afresh on each pass, in the rig's order, and both present() and rebuild()
  // work from this copy.
  sources_.clear();
  for (const Studio::SavedInput& input : rig_.inputs().all()) {
    if (bringsSound(input.kind)) sources_.push_back(input);
  }
  // Noted here, so that a change of any of them brings the next pass.
  (void)rig_.said();
  (void)rig_.soundPage().listening();
  (void)rig_.soundPage().hearingOnly();
  (void)rig_.soundPage().silenceAfter();
}

void SoundPage::present() {
  // Kind is part of the comparison because a delay row has a clap panel only for some kinds. Names
  // are left out: a renamed source keeps its strip and row, and the delay row follows the new name
  // itself.
  std::vector<std::pair<std::string, Kind>> listed;
  for (const Studio::SavedInput& input : sources_) listed.emplace_back(input.id, input.kind);
  if (listed != built_) {
    // The new list is noted before rebuilding, so later passes with the same sources leave the
    // strips alone.
    built_ = listed;
    rebuild();
  }

  const std::optional<std::string>& said = rig_.said();
  said_->setText(QString::fromStdString(said.value_or(std::string())));
  said_->setVisible(said.has_value());

  Studio::SoundActions& sound = rig_.soundPage();
  listen_->setOn(sound.listening());
  const std::optional<StreamBase::SourceID>& only = sound.hearingOnly();
  // Both conditions are needed, since a single source may still be set while listening is off. If
  // the names no longer hold that source, the line says "one source".
  if (sound.listening() && only) {
    const auto names = rig_.inputs().names();
    const auto named = names.find(*only);
    hearingOnlyName_->setText(
        QStringLiteral("Hearing only ") +
        (named != names.end() ? QString::fromStdString(named->second)
                              : QStringLiteral("one source")));
  }
  hearingOnly_->setVisible(sound.listening() && only.has_value());

  const QSignalBlocker quiet(silence_);
  // A stored time that is not among the choices makes findData() return -1, and the box then shows
  // no choice.
  silence_->setCurrentIndex(silence_->findData(sound.silenceAfter()));
}

// Old strips and rows are hidden at once, because deleteLater() removes them only when control is
// back in the event loop. Clearing the two vectors straight away keeps readMeters() from reaching
// a strip that is about to go.
void SoundPage::rebuild() {
  for (SoundStrip* strip : strips_) {
    strip->hide();
    strip->deleteLater();
  }
  strips_.clear();
  for (SoundDelayRow* row : delayRows_) {
    row->hide();
    row->deleteLater();
  }
  delayRows_.clear();
  // The strips share the master strip's parent, the scroll area's body, so master_ must exist
  // before the first rebuild.
  QWidget* body = master_->parentWidget();
  int at = 0;
  for (const Studio::SavedInput& input : sources_) {
    auto* strip = new SoundStrip(rig_, input, body);
    // Counting from 0 puts new strips before everything already in the row. With two sources they
    // take places 0 and 1, ahead of any old strips still awaiting deletion, which are hidden and
    // take no space, and ahead of the master.
    stripsRow_->insertWidget(at++, strip);
    strips_.push_back(strip);
    // One pass makes the strip and the delay row, so strips_ and delayRows_ stay in the same order
    // as sources_.
    auto* row = new SoundDelayRow(rig_, input, delays_->parentWidget());
    delays_->addWidget(row);
    delayRows_.push_back(row);
  }
}

void SoundPage::readMeters() {
  // The levels are fetched once per tick and looked up for each strip, so all source meters show
  // the same moment. The master's reading comes from a separate call on the sound actions.
  const Studio::SoundLines::Levels levels = rig_.engine().sound().levels();
  for (SoundStrip* strip : strips_) {
    strip->showMeter(Studio::SoundLines::level(levels, strip->source()));
  }
  master_->showMeter(rig_.soundPage().masterMeter());
}

}  // namespace QovVovividir
