// Every reader of outside bytes in the sign-in code, over one input: the hosted service's and
// the web site's answers, the keyring item, the identity and terms files, callback addresses
// and time stamps. Each gives its value or nothing; values that read are written back and read
// again as the same value. Shared by the fuzz target and the bounded random test.
#pragma once

#include <cstdlib>
#include <string_view>

#include "Pellora/AccountAnswers.h"
#include "Pellora/BrowserSignIn.h"
#include "Pellora/IdentityStore.h"
#include "Pellora/LegalDocuments.h"
#include "Pellora/TermsStore.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "StreamBase/Coding/Codec.h"

namespace Pellora {

inline void readAccountAnswers(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  if (const auto session = AccountAnswers::parse(bytes, Platform::Date{0})) {
    const auto stored = session->stored();
    require(stored && AuthSession::fromStored(*stored) == session);
  }
  if (const auto session = AuthSession::fromStored(bytes)) {
    if (const auto stored = session->stored()) require(AuthSession::fromStored(*stored) == session);
  }
  const auto code = AccountAnswers::errorCode(bytes);
  for (const int status : {400, 401, 403, 404, 500}) {
    const auto refusal = AccountAnswers::refusal(status, bytes);
    require(!refusal || (code && status != 500));
  }
  if (const auto rows = AccountAnswers::rows(bytes)) {
    for (const auto& row : *rows) {
      if (const auto church = AccountAnswers::church(row)) require(!church->name.empty());
      if (const auto acceptance = AccountAnswers::acceptance(row)) {
        require(acceptance->source == TermsAcceptance::Source::web);
      }
    }
  }
  if (const auto identity = IdentityStore::decode(bytes)) {
    require(IdentityStore::decode(StreamBase::encodeJsonText(*identity)) == identity);
  }
  for (const auto& [user, acceptance] : TermsStore::decode(bytes)) {
    require(StreamBase::decodeJson<TermsAcceptance>(StreamBase::encodeJsonText(acceptance)) ==
            acceptance);
  }
  const BrowserSignIn signIn("verifier", "state");
  if (const auto found = signIn.code(bytes)) require(!found->empty());
  (void)Platform::CallbackListener::accepts(bytes, BrowserSignIn::callbackScheme);
  (void)AccountAnswers::timestamp(bytes);
  (void)LegalDocuments::date(bytes);
}

}  // namespace Pellora
