#include "QovVovividir/ThisSunday/Content/ClockTimeEdit.h"

#include <QLocale>
#include <QSignalBlocker>

#include <utility>

namespace QovVovividir {

namespace {

// The user's short time of day without its seconds.
QString hourAndMinute() {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  format.remove(QStringLiteral(":ss")).remove(QStringLiteral(":s"));
  return format;
}

}  // namespace

ClockTimeEdit::ClockTimeEdit(std::function<void(ClockTime)> edited, QWidget* parent)
    : QTimeEdit(parent) {
  setDisplayFormat(hourAndMinute());
  // A time edit's time is always a whole one.
  QObject::connect(this, &QTimeEdit::timeChanged, this,
                   [edited = std::move(edited)](const QTime& time) {
                     edited({time.hour(), time.minute()});
                   });
}

void ClockTimeEdit::setClock(ClockTime clock) {
  const QTime shown(clock.hour, clock.minute);
  if (time() == shown) return;
  const QSignalBlocker quiet(this);
  setTime(shown);
}

}  // namespace QovVovividir
