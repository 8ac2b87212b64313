#pragma once

#include <QPrinter>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "QovVovividir/Plumbing/PrintRunner.h"

// Stands in for the print dialog, which nobody can answer here: holds the job as an open dialog
// would, until the test answers as the person would by saving it as a PDF file, or cancels.
class FakePrintRunner : public QovVovividir::PrintRunner {
 public:
  void run(std::unique_ptr<QPrinter> printer, QWidget* window,
           std::function<void(QPrinter&)> paint) override {
    printer_ = std::move(printer);
    window_ = window;
    paint_ = std::move(paint);
  }

  bool isAsking() const { return printer_ != nullptr; }
  // The job as it was handed over; null once it is answered.
  QPrinter* printer() const { return printer_.get(); }
  QWidget* window() const { return window_; }

  // "Save as PDF" to that file, with the job's own paper and settings.
  void saveAs(const std::filesystem::path& file) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(file.string()));
    paint_(*printer_);
    cancel();
  }

  void cancel() {
    printer_.reset();
    paint_ = nullptr;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  QWidget* window_ = nullptr;
  std::function<void(QPrinter&)> paint_;
};
