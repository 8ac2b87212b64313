#pragma once

#include <functional>

#include <QWidget>

#include "Pellora/Identity.h"

namespace QovVovividir {

// The short card shown once after a fresh sign-in: the chosen church and the e-mail address,
// and "Continue".
class SignedInCard : public QWidget {
 public:
  SignedInCard(const Pellora::Identity& identity, std::function<void()> proceed,
               QWidget* parent = nullptr);

  // "<church> · <e-mail>", "Your church" when the chosen one is not among the listed churches.
  static std::string churchLine(const Pellora::Identity& identity);
};

}  // namespace QovVovividir
