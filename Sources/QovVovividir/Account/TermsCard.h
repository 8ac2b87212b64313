#pragma once

#include <QWidget>

#include "QovVovividir/Account/GateContext.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QCheckBox;
class QVBoxLayout;

namespace QovVovividir {

// The card before the workspace: "One moment" while the user's acceptance of the terms is
// looked up, "Before you start" while it is missing, and the reports switch while the reports
// have never been chosen. Its one button accepts the terms and stores the reports choice in
// one step. Its faces follow the terms state and the reports notice at once.
class TermsCard : public QWidget {
 public:
  explicit TermsCard(GateContext& context, QWidget* parent = nullptr);

  // What the button does: the reports choice when the notice is due, then the terms when they
  // are needed.
  void proceed();

  // The documents' pages on the maker's web site.
  static Platform::Url page(const Platform::Url& webURL, std::string_view name);

 private:
  void render();

  GateContext& context_;
  bool sendReports_ = true;
  bool documentsShown_ = false;
  QVBoxLayout* rows_;
  Observations observations_;
};

}  // namespace QovVovividir
