// PLACEHOLDER: the "files" helper replaces this file.
#include "QovVovividir/Prepare/AddChooseStep.h"

namespace QovVovividir {

// The actions here do nothing, converting() answers false, and each builder returns a new, empty
// widget without a parent, which whoever calls it has to place or delete.
void AddChooseStep::showPage() {}
void AddChooseStep::pickFiles() {}
void AddChooseStep::use(const std::filesystem::path&) {}
void AddChooseStep::madePages(std::string, MakePages) {}
bool AddChooseStep::converting() const { return false; }
QWidget* AddChooseStep::webAddressLayout() { return new QWidget; }
QWidget* AddChooseStep::fileLayout() { return new QWidget; }
QWidget* AddChooseStep::dropZone(bool) { return new QWidget; }
QWidget* AddChooseStep::chooseButton(const QString&) { return new QWidget; }

}  // namespace QovVovividir
