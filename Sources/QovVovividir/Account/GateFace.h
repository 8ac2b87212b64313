#pragma once

#include <string_view>

#include "Pellora/TermsModel.h"

namespace QovVovividir {

// What the main window shows in front of the workspace: a face of one of the sign-in page's
// cards, or the workspace itself.
enum class GateFace {
  signedOut,            // sign-in card, with the last problem if any
  waiting,              // sign-in card, waiting for the browser or the code exchange
  greeting,             // "You're signed in"
  oneMoment,            // terms card while the terms are looked up
  beforeYouStart,       // terms card, the terms to accept
  beforeYouStartReports,  // the same with the reports switch
  reportsOnly,          // terms card, "Usage and error reports"
  workspace,
};

struct GateInputs {
  bool signedIn = false;
  bool greeting = false;
  Pellora::TermsModel::State terms = Pellora::TermsModel::State::checking;
  bool reportsNotice = false;
  // A browser sign-in is pending or its code is being exchanged.
  bool signingIn = false;
};

// The first of the window's rows that applies: signed out, then the greeting, then the terms
// and the reports notice, then the workspace.
GateFace gateFace(const GateInputs& inputs);

std::string_view name(GateFace face);

}  // namespace QovVovividir
