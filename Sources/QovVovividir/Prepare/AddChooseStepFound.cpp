// PLACEHOLDER: the "found" helper replaces this file.
#include "QovVovividir/Prepare/AddChooseStep.h"

namespace QovVovividir {

void AddChooseStep::look() {}
std::vector<Studio::SourceChoice> AddChooseStep::runningApps() { return {}; }
// The answer replaces the earlier list whole rather than adding to it; the vector is moved in, so
// its elements are not copied here.
void AddChooseStep::looked(std::vector<Studio::SourceChoice> found) { found_ = std::move(found); }
QWidget* AddChooseStep::foundLayout() { return new QWidget; }
QWidget* AddChooseStep::alreadyHere() { return new QWidget; }
QWidget* AddChooseStep::lookPanel() { return new QWidget; }

}  // namespace QovVovividir
