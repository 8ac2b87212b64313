/*
 * Keeps three groups of checks in step with the studio. The work is a pair of steps, in this
 * order: read copies the short-list setting and the checks into members, then present puts those
 * copies into the widgets, giving good checks to the grid and the others to presentRows. The
 * observations and the one-second timer both run this pair, while a slower timer runs retest.
 * rows_ finds a row by check id across the fix and look groups, and each group's order records
 * what its column currently holds.
 */
#include "QovVovividir/ThisSunday/Checks/CheckEverything.h"

#include <QLabel>
#include <QVBoxLayout>

#include <set>
#include <utility>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/ThisSunday/Checks/CheckRow.h"
#include "QovVovividir/ThisSunday/Checks/FineChecks.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayChecks.h"

namespace QovVovividir {

namespace {

using HealthWatch::HealthState;

// Makes a group's header without its words, which present sets with the count. The colour depends
// on the state alone, so it is settled once here.
QLabel* headerLabel(HealthState state, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.66);
  label->setFont(font);
  QPalette palette = label->palette();
  const QColor colour = state == HealthState::fix    ? Theme::amber()
                        : state == HealthState::look ? Theme::text()
                                                     : Theme::green();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

CheckEverything::CheckEverything(Studio::Rig& rig, ThisSundayModel& model,
                                 const DesktopActions& desktop, int columns, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      model_(model),
      desktop_(desktop),
      groups_{Group{HealthState::fix}, Group{HealthState::look}, Group{HealthState::good}} {
  setObjectName(QStringLiteral("sunday.check"));
  short_ = new SwitchToggle(QString::fromUtf8(shortTitle), true, SwitchToggle::Size::regular, this);
  short_->setObjectName(QStringLiteral("sunday.check.short"));
  // Qt emits clicked when the button is activated and, unlike toggled, not when setChecked is
  // called, so this connection carries a person's choice to the studio.
  connect(short_, &QAbstractButton::clicked, this, [this](bool on) { rig_.sunday().setShort(on); });

  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);
  stack->addWidget(short_, 0, Qt::AlignLeft);
  for (Group& each : groups_) {
    each.box = new QWidget(this);
    const std::string_view state = HealthWatch::rawValue(each.state);
    each.box->setObjectName(QStringLiteral("sunday.check.group.") +
                            QString::fromUtf8(state.data(), static_cast<qsizetype>(state.size())));
    each.header = headerLabel(each.state, each.box);
    each.column = new QVBoxLayout(each.box);
    each.column->setContentsMargins(0, 0, 0, 0);
    each.column->setSpacing(8);
    each.column->addWidget(each.header);
    // A box stays hidden until present finds a check for its group.
    each.box->hide();
    stack->addWidget(each.box);
  }
  // The grid is made after the loop because it needs the good group's box as parent and that
  // group's column to sit in, below the header.
  fine_ = new FineChecks(columns, group(HealthState::good).box);
  group(HealthState::good).column->addWidget(fine_);
  stack->addStretch(1);

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
  new ShownTimer(*this, rig_.main(), redrawSeconds, [this] {
    read();
    present();
  });
  new ShownTimer(*this, rig_.main(), retestSeconds, [this] { retest(); });
}

// The callbacks given to the observations use this list's members, so they are ended before any
// member is destroyed.
CheckEverything::~CheckEverything() { observations_.endAll(); }

QString CheckEverything::header(HealthState state, std::size_t count) {
  const char* words = state == HealthState::fix    ? "NEEDS YOU NOW"
                      : state == HealthState::look ? "WORTH A LOOK"
                                                   : "FINE";
  return QString::fromUtf8(words) + QString::fromUtf8(" \u00b7 ") + QString::number(count);
}

// Joins the two orders, fix before look; the good checks have labels in the grid and no rows here.
std::vector<CheckRow*> CheckEverything::rows() const {
  std::vector<CheckRow*> shown = group(HealthState::fix).order;
  const std::vector<CheckRow*>& look = group(HealthState::look).order;
  shown.insert(shown.end(), look.begin(), look.end());
  return shown;
}

const QLabel& CheckEverything::headerOf(HealthState state) const { return *group(state).header; }

CheckEverything::Group& CheckEverything::group(HealthState state) {
  for (Group& each : groups_) {
    if (each.state == state) return each;
  }
  // A state that matches no group falls back to the first one, the fix group.
  return groups_.front();
}

const CheckEverything::Group& CheckEverything::group(HealthState state) const {
  return const_cast<CheckEverything&>(*this).group(state);
}

void CheckEverything::read() {
  Studio::SundayActions& sunday = rig_.sunday();
  readShort_ = sunday.isShort();
  read_ = sunday.checks(model_.now());
}

void CheckEverything::present() {
  short_->setOn(readShort_);
  std::set<std::string> kept;
  for (const auto& [state, checks] : Studio::SundayChecks::grouped(read_)) {
    Group& shown = group(state);
    shown.header->setText(header(state, checks.size()));
    shown.box->setVisible(!checks.empty());
    if (state == HealthState::good) {
      fine_->present(checks);
      // Good ids are not put in kept, so a check that has turned good loses its row in the sweep
      // below.
      continue;
    }
    for (const Studio::SundayCheck& check : checks) kept.insert(check.id);
    presentRows(shown, checks);
  }
  // The sweep comes after the loop, so that presentRows can still take old rows out of their
  // column while the pointers in its order are valid.
  std::erase_if(rows_, [&kept](const auto& each) {
    if (kept.contains(each.first)) return false;
    delete each.second;
    return true;
  });
}

// Rows of checks that changed are made anew; the others stay, their meters read again.
void CheckEverything::presentRows(Group& shown, const std::vector<Studio::SundayCheck>& checks) {
  std::vector<CheckRow*> order;
  order.reserve(checks.size());
  std::set<std::string> placed;
  for (const Studio::SundayCheck& check : checks) {
    if (!placed.insert(check.id).second) continue;  // one row an id
    // A new id gets a null entry here, which the branch below fills; row is a reference, so
    // assigning to it updates the map.
    CheckRow*& row = rows_[check.id];
    if (row != nullptr && row->check() == check) {
      row->refresh();
    } else {
      // The old pointer leaves both orders before the delete, as the row may have stood in either
      // group. It also matters for the comparison below: a new row could be given the freed
      // address, and the orders would then look equal although the new row was never added to the
      // column.
      std::erase(group(HealthState::fix).order, row);
      std::erase(group(HealthState::look).order, row);
      delete row;
      row = new CheckRow(rig_, model_, desktop_, check, shown.box);
    }
    order.push_back(row);
  }
  if (order == shown.order) return;
  // Only rows are taken out, so the header keeps its place at the top and the rows follow it in
  // the new order.
  for (CheckRow* row : shown.order) shown.column->removeWidget(row);
  shown.order = std::move(order);
  for (CheckRow* row : shown.order) {
    shown.column->addWidget(row);
    // A child made after its parent is already on screen stays hidden until it is shown
    // explicitly.
    row->show();
  }
}

void CheckEverything::retest() { rig_.sunday().checkAgain(model_.now()); }

}  // namespace QovVovividir
