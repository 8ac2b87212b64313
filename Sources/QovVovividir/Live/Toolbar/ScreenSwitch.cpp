/*
 * Makes one button for each entry of the screens array. A click writes to the model and marks
 * nothing itself; the mark moves when the owner calls setScreen.
 */
#include "QovVovividir/Live/Toolbar/ScreenSwitch.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Toolbar/SegmentButton.h"

namespace QovVovividir {

namespace {

using Screen = LiveModel::Screen;
// The order here is the order on screen and the index into segments_, whose size of 3 must match.
constexpr std::array<Screen, 3> screens{Screen::prepare, Screen::live, Screen::after};

QString titleOf(Screen screen) {
  // A string_view need not end in a null, so its length is passed along.
  const std::string_view title = LiveModel::title(screen);
  return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

}  // namespace

QString ScreenSwitch::tip(Screen screen) {
  // The digit is the enum value plus one, so the tips rely on the enum's order: value 0 gives
  // Ctrl+1.
  return titleOf(screen) + QStringLiteral(" (Ctrl+%1)").arg(static_cast<int>(screen) + 1);
}

ScreenSwitch::ScreenSwitch(LiveModel& model, QWidget* parent) : SegmentStrip(parent) {
  for (std::size_t at = 0; at < screens.size(); ++at) {
    const Screen screen = screens[at];
    auto* segment = new SegmentButton(titleOf(screen), Theme::controlTitle());
    segment->setObjectName(QStringLiteral("toolbar.") + titleOf(screen).toLower());
    segment->setToolTip(tip(screen));
    connect(segment, &QAbstractButton::clicked, this, [&model, screen] { model.screen.set(screen); });
    row()->addWidget(segment);
    segments_[at] = segment;
  }
}

void ScreenSwitch::setScreen(Screen screen) {
  for (std::size_t at = 0; at < screens.size(); ++at) segments_[at]->setCurrent(screens[at] == screen);
}

}  // namespace QovVovividir
