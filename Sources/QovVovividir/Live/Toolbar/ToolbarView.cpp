/*
 * Assembles the bar once, then keeps it current through refresh, which reads the model and the rig
 * afresh and pushes the values down into the child widgets. Clicks travel the other way: the
 * children write to the model or the lock and do not redraw the bar themselves. refresh keeps no
 * state between calls, so it may run at any moment and as often as needed.
 */
#include "QovVovividir/Live/Toolbar/ToolbarView.h"

#include <QHBoxLayout>
#include <QLabel>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Live/Toolbar/DestinationLights.h"
#include "QovVovividir/Live/Toolbar/ModeSwitch.h"
#include "QovVovividir/Live/Toolbar/OnAirGroup.h"
#include "QovVovividir/Live/Toolbar/ScreenSwitch.h"

namespace QovVovividir {

namespace {

using Kind = QovButtonStyle::Kind;

QovButton* serviceButton(const char* id, const char* title, Kind kind, const char* symbol,
                         Platform::Observable<bool>& flag) {
  auto* button = new QovButton(title, {kind, 32, false});
  button->setObjectName(QString::fromLatin1(id));
  if (symbol != nullptr) button->setSymbol(symbol, false);
  // The flag is captured by reference and must outlive the button. Raising it is all a click does.
  QObject::connect(button, &QAbstractButton::clicked, button, [&flag] { flag.set(true); });
  return button;
}

// The church records here while another system sends the stream.
bool recordsOnly(const Studio::SetupActions& setup) {
  // Without any answers yet this is false, so the button reads "Go live".
  const auto& answers = setup.answers();
  return answers && answers->sender == Studio::SetupAnswers::Sender::somethingElse;
}

}  // namespace

ToolbarView::ToolbarView(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                         Clock now, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      model_(model),
      now_(std::move(now)),
      screens_(new ScreenSwitch(model)),
      mode_(new ModeSwitch(rig.lock(), model)),
      onAir_(new OnAirGroup),
      lights_(new DestinationLights),
      nextService_(serviceButton("toolbar.nextservice", "Next service", Kind::secondary, nullptr,
                                 model.nextService)),
      end_(serviceButton("toolbar.end", "End", Kind::live, "stop.fill", model.end)),
      goLive_(serviceButton("toolbar.golive", "Go live", Kind::live,
                            "dot.radiowaves.left.and.right", model.goLive)) {
  setFixedHeight(52);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  setPalette(colours);

  // The children were created without a parent; adding them to this layout gives them the bar as
  // parent, and with it their owner.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("Tessary"));
  title->setTextFormat(Qt::PlainText);
  title->setFont(Theme::controlTitle());
  QPalette ink = title->palette();
  ink.setColor(QPalette::WindowText, Theme::text());
  title->setPalette(ink);
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addWidget(screens_, 0, Qt::AlignVCenter);
  row->addWidget(mode_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(onAir_, 0, Qt::AlignVCenter);
  row->addWidget(lights_, 0, Qt::AlignVCenter);
  const QString nextTip = QStringLiteral("Get ready for the next service");
  nextService_->setToolTip(nextTip);
  // Accessibility reads the longer sentence in place of the short title.
  nextService_->setAccessibleName(nextTip);
  for (QovButton* button : {nextService_, end_, goLive_}) row->addWidget(button, 0, Qt::AlignVCenter);

  observations_.follow(main, [this] { refresh(); });
  // Elapsed time is not a change that observation can report, so the same refresh also runs on a
  // timer of one second.
  new ShownTimer(*this, main, 1.0, [this] { refresh(); });
}

void ToolbarView::refresh() {
  const LiveModel::Screen screen = model_.screen.get();
  screens_->setScreen(screen);
  // The volunteer choice is offered on the Live screen alone; hidden, it leaves its place in the
  // row to the others.
  mode_->setVisible(screen == LiveModel::Screen::live);
  mode_->setCompact(model_.compact.get());

  const Studio::ServiceSession& session = rig_.session();
  const bool live = session.isLive();
  // The count of the recording is asked for only while one runs, so otherwise the group gets none
  // and says "Not recording".
  onAir_->setState(session.liveSeconds(now_()), rig_.switcher().musicBreakOn(),
                   session.isRecording() ? session.recordingSeconds() : std::nullopt);
  lights_->setLights(session);

  // "Next service" and "End" appear together during a service, and the start button takes their
  // place outside one.
  nextService_->setVisible(live);
  end_->setVisible(live);
  goLive_->setVisible(!live);
  // The wording alone differs; the click raises the same goLive flag in both cases.
  goLive_->setText(recordsOnly(rig_.setup()) ? QStringLiteral("Start recording")
                                             : QStringLiteral("Go live"));
}

}  // namespace QovVovividir
