/*
 * Lays out two monitor panes around a Take column and keeps their headers, frame and overlay in
 * step with the rig. pane() builds either side and stores its parts in next_ or live_. After that,
 * state flows one way: read() copies what is needed from the rig into shown_, and present()
 * applies shown_ to the widgets without asking the rig again. Both are handed to observations_, so
 * a new piece of shown state needs a field in Shown, a line in read() and one in present().
 */
#include "QovVovividir/Live/Take/MonitorsBlock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Take/TakeColumn.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

MonitorsBlock::MonitorsBlock(Platform::MainQueue& main, Studio::Rig& rig, bool compact,
                             NextOverlay nextOverlay, QWidget* parent)
    : QWidget(parent), rig_(rig), nextOverlay_(std::move(nextOverlay)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  // pane() fills next_ as it builds the widget, and the second call below does the same for live_.
  // Both must have run before anything uses the badges, scene lines or monitors.
  row->addWidget(pane(main, StreamBase::RenderTarget::next(), next_), 1);
  row->addWidget(new TakeColumn(main, rig, compact), 0, Qt::AlignVCenter);
  row->addWidget(pane(main, StreamBase::RenderTarget::live(), live_), 1);

  // The Next badge is set here once because present() does not touch it; the Live badge changes
  // with the session and is set there.
  next_.side->setContent(QStringLiteral("NEXT"), Badge::look(Theme::amber(), Theme::onAmber()));
  // Comes last because present() dereferences the widgets stored by both pane() calls. As the last
  // member, observations_ is also destroyed first, before the shown_ its callbacks use.
  observations_.follow(main, [this] { read(); }, [this] { present(); });
}

// Returns a widget without a parent; the row layout in the constructor adopts it. The target
// decides which side is built: names, frame colour and the extra badge.
QWidget* MonitorsBlock::pane(Platform::MainQueue& main, const StreamBase::RenderTarget& target,
                             Pane& parts) {
  const bool isNext = target == StreamBase::RenderTarget::next();
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(8);
  parts.side = new Badge(QString(), Theme::control(), Theme::secondaryText());
  header->addWidget(parts.side, 0, Qt::AlignVCenter);
  // The Live side alone gets this badge. On the Next side parts.recordingOnly stays null, so code
  // must not use next_.recordingOnly.
  if (!isNext) {
    parts.recordingOnly = new Badge(QString(), Theme::control(), Theme::secondaryText());
    parts.recordingOnly->setObjectName(QStringLiteral("monitor.recordingonly"));
    parts.recordingOnly->hide();
    header->addWidget(parts.recordingOnly, 0, Qt::AlignVCenter);
  }
  header->addStretch(1);
  parts.scene = new OneLineText(QString(), Theme::body(), Theme::secondaryText(), 1);
  parts.scene->setObjectName(isNext ? QStringLiteral("monitor.next.scene")
                                    : QStringLiteral("monitor.live.scene"));
  // At the trailing end; a long name gives way to the badges and is cut in the room left.
  parts.scene->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  header->addWidget(parts.scene, 0, Qt::AlignVCenter);
  auto* headerRow = new QWidget;
  headerRow->setFixedHeight(20);
  headerRow->setLayout(header);
  column->addWidget(headerRow);

  parts.monitor = new MonitorView(main, rig_, target, isNext ? Theme::amber() : Theme::hairline(),
                                  isNext ? QStringLiteral("monitor.next")
                                         : QStringLiteral("monitor.live"));
  column->addWidget(parts.monitor, 1);
  return pane;
}

// Replaces each field of shown_ on every run, so nothing stale survives. A scene without a name,
// or no scene at all, gives an empty header text.
void MonitorsBlock::read() {
  const auto& answers = rig_.setup().answers();
  shown_.live = rig_.session().isLive();
  shown_.recordingOnly = Studio::SetupWords::liveLabel(answers);
  shown_.recordingOnlyHelp = Studio::SetupWords::otherStream(answers).value_or(std::string());
  shown_.nextName = rig_.name(rig_.switcher().next()).value_or(std::string());
  shown_.liveName = rig_.name(rig_.liveScene()).value_or(std::string());
  shown_.placing = rig_.layers().placesOnNext().has_value();
}

void MonitorsBlock::present() {
  if (shown_.live) {
    live_.side->setContent(QStringLiteral("LIVE"), Badge::look(Theme::red(), Theme::onRed()));
  } else {
    live_.side->setContent(QStringLiteral("Not live yet"),
                           Badge::look(Theme::control(), Theme::secondaryText()));
  }
  live_.monitor->setBorder(shown_.live ? Theme::red() : Theme::hairline());

  // The optional decides visibility, and its text is read only when present. The tooltip is set in
  // either case, which clears an old one when there is no help text.
  live_.recordingOnly->setVisible(shown_.recordingOnly.has_value());
  if (shown_.recordingOnly) {
    live_.recordingOnly->setContent(text(*shown_.recordingOnly),
                                    Badge::look(Theme::control(), Theme::secondaryText()));
  }
  live_.recordingOnly->setToolTip(text(shown_.recordingOnlyHelp));

  next_.scene->setText(text(shown_.nextName));
  live_.scene->setText(text(shown_.liveName));

  MonitorView& next = *next_.monitor;
  // The overlay goes when placing ends or when the owner gave no factory. Otherwise the factory is
  // called only while the monitor has none, so repeated updates during placing keep the same
  // overlay widget and whatever state it holds.
  if (!shown_.placing || !nextOverlay_) {
    next.setOverlay(nullptr);
  } else if (!next.overlay()) {
    next.setOverlay(nextOverlay_());
  }
}

}  // namespace QovVovividir
