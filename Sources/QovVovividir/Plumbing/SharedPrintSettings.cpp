#include "QovVovividir/Plumbing/SharedPrintSettings.h"

#include <QPrinter>

namespace QovVovividir::SharedPrintSettings {

QPrinter& printer() {
  // Never destroyed: a printer outliving the application would be torn down without it.
  static auto* const shared = new QPrinter(QPrinter::HighResolution);
  return *shared;
}

void copy(const QPrinter& from, QPrinter& to) {
  // The format last: naming a printer or a file chooses a format of its own.
  to.setPrinterName(from.printerName());
  to.setOutputFileName(from.outputFileName());
  to.setOutputFormat(from.outputFormat());
  to.setCopyCount(from.copyCount());
  to.setCollateCopies(from.collateCopies());
  to.setColorMode(from.colorMode());
  to.setDuplex(from.duplex());
  to.setPageOrder(from.pageOrder());
  to.setResolution(from.resolution());
}

}  // namespace QovVovividir::SharedPrintSettings
