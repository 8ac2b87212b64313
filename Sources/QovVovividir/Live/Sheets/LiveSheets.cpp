/*
 * Turns a set of flags into at most one open dialog. On each pass read() samples the flags from
 * the model and the studio, and present() closes the dialog whose flag has gone and opens the
 * first one still wanted, built by make(). Ways out of a dialog lead to its flag being cleared at
 * the place read() takes it from, which brings the next pass. `shown_` and `shownKind_` belong
 * together: the kind has meaning only while a dialog is held.
 */
#include "QovVovividir/Live/Sheets/LiveSheets.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <utility>

#include "QovVovividir/Live/Sheets/EndSheet.h"
#include "QovVovividir/Live/Sheets/GoLiveSheet.h"
#include "QovVovividir/Live/Sheets/NextServiceSheet.h"

namespace QovVovividir {

namespace {

// A prompt of the automation: a window-modal message box of plain text over the window.
QMessageBox* prompt(QWidget& over, const char* id, const QString& text) {
  auto* box = new QMessageBox(&over);
  box->setObjectName(id);
  box->setWindowModality(Qt::WindowModal);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  return box;
}

}  // namespace

LiveSheets::LiveSheets(QWidget& over, Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                       const LiveContext& context, PINSheet::Forgot forgetPIN,
                       PINSheet::Clock now, Later later)
    : over_(over),
      main_(main),
      rig_(rig),
      model_(model),
      context_(context),
      forgetPIN_(std::move(forgetPIN)),
      now_(std::move(now)),
      later_(std::move(later)) {
  // Every flag is read on each pass, so that a change of any of them brings the next pass.
  observations_.follow(
      main, [this] { flags_ = read(); }, [this] { present(flags_); });
}

LiveSheets::~LiveSheets() {
  // The observations end first, so that closing a dialog here cannot start another pass on an
  // object being destroyed. The QPointer is null if the parent window has already deleted the
  // dialog, and deleting null does nothing.
  observations_.endAll();
  delete shown_.data();
}

LiveSheets::Flags LiveSheets::read() const {
  Flags wanted{};
  const auto set = [&wanted](Kind kind, bool on) { wanted[static_cast<std::size_t>(kind)] = on; };
  set(Kind::clap, rig_.health().measuring().has_value());
  set(Kind::goLive, model_.goLive.get());
  set(Kind::askToGoLive, rig_.automatic().isAskingToGoLive());
  set(Kind::reminder, rig_.automatic().reminder().has_value());
  set(Kind::end, model_.end.get());
  set(Kind::nextService, model_.nextService.get());
  set(Kind::addLayer, model_.addLayer.get());
  set(Kind::setPIN, model_.setPIN.get());
  set(Kind::enterPIN, model_.enterPIN.get());
  return wanted;
}

void LiveSheets::present(const Flags& wanted) {
  if (QDialog* going = shown_.data()) {
    // Only the open dialog's own flag counts here: if go-live is set while the reminder is up, the
    // reminder stays, although go-live comes earlier in the order.
    if (wanted[static_cast<std::size_t>(shownKind_)]) return;
    // Its flag was cleared, by the sheet's own way out or from elsewhere: it goes, later, since
    // this may run inside one of its own actions.
    shown_.clear();
    // `shown_` is already empty at this point, so a pass set off by done() would not find the
    // outgoing dialog again. A dialog that has closed itself is no longer visible and is not
    // finished twice.
    if (going->isVisible()) going->done(QDialog::Rejected);
    going->deleteLater();
  }
  // The order of Kind is the order of precedence. With reminder (3) and end (4) both set, the
  // reminder opens and the loop returns; end gets its turn in a later pass.
  for (std::size_t index = 0; index < kinds; ++index) {
    if (!wanted[index]) continue;
    const auto kind = static_cast<Kind>(index);
    QDialog* made = make(kind);
    if (made == nullptr) {
      // Without this the flag would stay set with no dialog to clear it. The loop then goes on to
      // the next wanted kind.
      clear(kind);
      continue;
    }
    // Recorded before open(), which shows the dialog and returns without waiting for an answer.
    shown_ = made;
    shownKind_ = kind;
    made->open();
    return;
  }
}

QDialog* LiveSheets::make(Kind kind) {
  // Holds `kind` by value, since the dialog calls it long after make() has returned.
  const Close clearing = [this, kind] { clear(kind); };
  switch (kind) {
    case Kind::clap:
      // The source is asked for again, because the flag only told that there was one when read()
      // ran; the next line dereferences it.
      if (!later_.clap || !rig_.health().measuring()) return nullptr;
      return later_.clap(rig_, *rig_.health().measuring(), clearing, &over_);
    case Kind::goLive:
      return new GoLiveSheet(main_, rig_, clearing, &over_);
    case Kind::askToGoLive:
      return timeForService();
    case Kind::reminder:
      return reminder();
    case Kind::end:
      return new EndSheet(rig_, clearing, &over_);
    case Kind::nextService:
      return new NextServiceSheet(rig_, clearing, &over_);
    case Kind::addLayer:
      if (!later_.addLayer) return nullptr;
      return later_.addLayer(rig_, context_, clearing, &over_);
    case Kind::setPIN:
      // The PIN sheets take the model instead of `clearing` and clear their own flags there.
      return PINSheet::settingUse(rig_, model_, &over_);
    case Kind::enterPIN:
      return PINSheet::leavingUse(rig_, model_, forgetPIN_, now_, &over_);
  }
  return nullptr;
}

QDialog* LiveSheets::timeForService() {
  QMessageBox* box = prompt(over_, "prompt.golive", "It is time for the service. Go live now?");
  QPushButton* go = box->addButton(QString::fromUtf8("Go live…"), QMessageBox::AcceptRole);
  box->addButton("Not now", QMessageBox::RejectRole);
  // Only sets the go-live flag. The sheet itself opens once this prompt has finished and its own
  // flag is cleared.
  QObject::connect(go, &QPushButton::clicked, box, [this] {
    model_.screen.set(LiveModel::Screen::live);
    model_.goLive.set(true);
  });
  QObject::connect(box, &QDialog::finished, box, [this] { clear(Kind::askToGoLive); });
  return box;
}

QDialog* LiveSheets::reminder() {
  // value_or() returns a new string, which the const reference keeps alive to the end of the
  // function.
  const std::string& text = rig_.automatic().reminder().value_or(std::string());
  QMessageBox* box = prompt(over_, "prompt.reminder", QString::fromStdString(text));
  box->addButton("OK", QMessageBox::RejectRole);
  QObject::connect(box, &QDialog::finished, box, [this] { clear(Kind::reminder); });
  return box;
}

// The counterpart of read(): each kind is cleared at the source it is read from. A new kind needs
// a line in both, and a place in make() and in `kinds`.
void LiveSheets::clear(Kind kind) {
  switch (kind) {
    case Kind::clap:
      rig_.health().setMeasuring(std::nullopt);
      return;
    case Kind::goLive:
      model_.goLive.set(false);
      return;
    case Kind::askToGoLive:
      rig_.automatic().setAskingToGoLive(false);
      return;
    case Kind::reminder:
      rig_.automatic().setReminder(std::nullopt);
      return;
    case Kind::end:
      model_.end.set(false);
      return;
    case Kind::nextService:
      model_.nextService.set(false);
      return;
    case Kind::addLayer:
      model_.addLayer.set(false);
      return;
    case Kind::setPIN:
      model_.setPIN.set(false);
      return;
    case Kind::enterPIN:
      model_.enterPIN.set(false);
      return;
  }
}

}  // namespace QovVovividir
