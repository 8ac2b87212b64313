/*
 * Reduces the sign-in, greeting, terms and reports state to the one face to show, testing the
 * conditions in order of priority, and gives each face a fixed name.
 */
#include "QovVovividir/Account/GateFace.h"

namespace QovVovividir {

GateFace gateFace(const GateInputs& inputs) {
  using State = Pellora::TermsModel::State;
  // Without a user the greeting, terms and reports inputs do not count.
  if (!inputs.signedIn) return inputs.signingIn ? GateFace::waiting : GateFace::signedOut;
  if (inputs.greeting) return GateFace::greeting;
  switch (inputs.terms) {
    case State::checking: return GateFace::oneMoment;
    case State::needed:
      return inputs.reportsNotice ? GateFace::beforeYouStartReports : GateFace::beforeYouStart;
    case State::accepted: break;
  }
  // Only accepted terms get here: a due notice gives `reportsOnly`, otherwise the workspace opens.
  return inputs.reportsNotice ? GateFace::reportsOnly : GateFace::workspace;
}

std::string_view name(GateFace face) {
  switch (face) {
    case GateFace::signedOut: return "signedOut";
    case GateFace::waiting: return "waiting";
    case GateFace::greeting: return "greeting";
    case GateFace::oneMoment: return "oneMoment";
    case GateFace::beforeYouStart: return "beforeYouStart";
    case GateFace::beforeYouStartReports: return "beforeYouStartReports";
    case GateFace::reportsOnly: return "reportsOnly";
    case GateFace::workspace: return "workspace";
  }
  // Reached only by a value outside the enumeration.
  return "workspace";
}

}  // namespace QovVovividir
