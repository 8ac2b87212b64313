#pragma once

#include <QString>

#include <string>

#include "QovVovividir/EndToEnd/Runs/AppOperator.h"

// What the person does again and again in the newcomer's runs, through the operator.
namespace NewcomerRoad {

// The words the shown widgets of that name show (their labels, lines and wrapped texts), in
// their order, joined by " | ".
std::string wordsIn(const EndToEnd::Operator& person, const QString& name);

// Waits for the widget of that name to show.
bool shows(EndToEnd::Operator& person, const QString& name);

// Presses the first shown button whose name begins so.
bool pressFirst(EndToEnd::Operator& person, const QString& beginning);

}  // namespace NewcomerRoad
