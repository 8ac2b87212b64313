#include "QovVovividir/ThisSunday/Ready/SundayGlancePrint.h"

#include <QApplication>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <utility>

#include "QovVovividir/Plumbing/PrintRunner.h"
#include "QovVovividir/Plumbing/SharedPrintSettings.h"
#include "QovVovividir/ThisSunday/Ready/GlancePage.h"

namespace QovVovividir::SundayGlancePrint {

namespace {

constexpr double pointsPerInch = 72;

// The page laid out on `paper` as the printer's one page, scaled down when the paper chosen in
// the dialog is smaller. A printer that cannot start, as on a file that cannot be written, gets
// nothing: the print system has said why.
void paintOn(QPrinter& printer, const GlancePage& page, QSizeF paper) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
  const double scale = std::min({printer.resolution() / pointsPerInch,
                                 sheet.width() / paper.width(), sheet.height() / paper.height()});
  painter.scale(scale, scale);
  page.paint(painter, paper);
}

}  // namespace

QSizeF paper() {
  if (QLocale().territory() == QLocale::UnitedStates) return {612, 792};
  return {595, 842};
}

void print(const Studio::SundayGlance& glance, QWidget* window, PrintRunner& runner) {
  const QSizeF size = paper();
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SharedPrintSettings::copy(SharedPrintSettings::printer(), *printer);
  printer->setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  printer->setFullPage(true);
  printer->setDocName(QString::fromUtf8(jobName));
  runner.run(std::move(printer), window != nullptr ? window : QApplication::activeWindow(),
             [page = GlancePage(glance), size](QPrinter& chosen) { paintOn(chosen, page, size); });
}

}  // namespace QovVovividir::SundayGlancePrint
