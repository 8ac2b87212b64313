/*
 * Draws the two-way mode choice and ties it to the model in both directions. A press calls
 * setMode() and lights nothing by itself; the lit button follows from the model's mode, through
 * the function given to observations_. A mode set from elsewhere therefore shows here in the same
 * way.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayModeSwitch.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cstddef>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/ThisSunday/Page/ModeSwitchButton.h"

namespace QovVovividir {

namespace {

using Mode = ThisSundayModel::Mode;

constexpr int inset = 3;
constexpr int spacing = 2;
constexpr double radius = 9;

struct Choice {
  Mode mode;
  const char* title;
  const char* symbol;
  const char* identifier;
};
// The order here is the order of the buttons in the row, and an index means the same choice in
// this table and in buttons_. Another choice needs buttons_ in the header to grow with it.
constexpr std::array<Choice, 2> choices = {
    Choice{Mode::steps, "Step by step", "list.number", "sunday.mode.steps"},
    Choice{Mode::everything, "Everything", "square.grid.2x2", "sunday.mode.everything"}};

}  // namespace

ThisSundayModeSwitch::ThisSundayModeSwitch(ThisSundayModel& model, Platform::MainQueue& main,
                                           QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("sunday.mode"));
  auto* row = new QHBoxLayout(this);
  // The inset leaves a rim of the painted strip visible around the buttons.
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(spacing);
  for (std::size_t index = 0; index < choices.size(); ++index) {
    const Choice& choice = choices[index];
    buttons_[index] = new ModeSwitchButton(QString::fromUtf8(choice.title), choice.symbol, this);
    buttons_[index]->setObjectName(QString::fromUtf8(choice.identifier));
    QObject::connect(buttons_[index], &ModeSwitchButton::clicked, this,
                     [this, mode = choice.mode] { model_.setMode(mode); });
    row->addWidget(buttons_[index]);
  }
  observations_.follow(main, [this] {
    const Mode shown = model_.mode().get();
    // Both buttons are set on each run, so the one that was lit goes out as the other lights.
    for (std::size_t index = 0; index < choices.size(); ++index) {
      buttons_[index]->setChosen(choices[index].mode == shown);
    }
  });
}

// Paints the strip over the widget's whole rectangle; Qt paints child widgets after their parent,
// so the buttons lie on top.
void ThisSundayModeSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), radius, Theme::control());
}

}  // namespace QovVovividir
