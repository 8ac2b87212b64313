/*
 * Finds widgets by object name and reads or presses them through the operator. Reading looks once
 * at what shows now, while the waiting helpers poll through Operator::waitFor, so a caller that
 * needs words which appear later wraps wordsIn in a waitFor of its own.
 */
#include "NewcomerRoadLooks.h"

#include <QAbstractButton>
#include <QLabel>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace NewcomerRoad {

namespace {

// The words of one widget that shows words; empty for any other.
QString wordsOf(const QWidget& widget) {
  if (const auto* label = dynamic_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* line = dynamic_cast<const QovVovividir::OneLineText*>(&widget)) {
    return line->text();
  }
  if (const auto* wrapped = dynamic_cast<const QovVovividir::WrappedText*>(&widget)) {
    return wrapped->text();
  }
  return {};
}

}  // namespace

std::string wordsIn(const EndToEnd::Operator& person, const QString& name) {
  QStringList words;
  for (QWidget* each : person.shown(name)) {
    QList<QWidget*> inside = each->findChildren<QWidget*>();
    // findChildren returns descendants only, so the named widget is put first: a label that itself
    // carries the name is read too.
    inside.prepend(each);
    for (const QWidget* widget : inside) {
      const QString shown = widget->isVisible() ? wordsOf(*widget) : QString();
      if (!shown.isEmpty()) words.push_back(shown);
    }
  }
  // Nothing shown gives an empty string, which callers take as "not there yet".
  return words.join(QStringLiteral(" | ")).toStdString();
}

bool shows(EndToEnd::Operator& person, const QString& name) {
  return person.waitFor([&] { return !person.shown(name).isEmpty(); }, name.toStdString());
}

bool pressFirst(EndToEnd::Operator& person, const QString& beginning) {
  QString name;
  const bool found = person.waitFor(
      [&] {
        for (const QAbstractButton* button : person.shown<QAbstractButton>()) {
          if (button->objectName().startsWith(beginning)) name = button->objectName();
        }
        return !name.isEmpty();
      },
      "a button " + beginning.toStdString() + "…");
  // The search above ignores whether the button is enabled; press looks it up again by its full
  // name and waits for that as well.
  return found && person.press(name);
}

}  // namespace NewcomerRoad
