/*
 * Counts an acceptance as current only when both versions are covered.
 */
#include "Pellora/TermsAcceptance.h"

#include "Pellora/LegalDocuments.h"

namespace Pellora {

bool TermsAcceptance::isCurrent() const {
  return LegalDocuments::covers(termsVersion) && LegalDocuments::covers(privacyVersion);
}

}  // namespace Pellora
