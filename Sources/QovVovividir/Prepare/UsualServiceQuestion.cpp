#include "QovVovividir/Prepare/UsualServiceQuestion.h"

#include "Studio/Session/Rig.h"

namespace QovVovividir {

QMessageBox* usualServiceQuestion(Studio::Rig&, const QString&, QWidget&) {
  return nullptr;  // FRAME: the stack helper builds the question
}

}  // namespace QovVovividir
