/*
 * Wraps the sign-in action so that copies share it, and chooses between the signed-out offer, the
 * signed-in one and none.
 */
#include "QovVovividir/Library/Page/BrevaneContent.h"

#include <utility>

#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"

namespace QovVovividir {

// An empty function is stored as null, so `bool` reads false and a call does nothing instead of
// throwing.
SignInAction::SignInAction(std::function<void()> act)
    : act_(act ? std::make_shared<const std::function<void()>>(std::move(act)) : nullptr) {}

void SignInAction::operator()() const {
  if (act_) (*act_)();
}

std::optional<BrevaneContent> brevaneContent(const SignInAction& signIn,
                                             const WorkspaceModels* models) {
  if (signIn) return BrevaneContent{BrevaneContent::SignedOut{signIn}};
  if (models != nullptr) {
    return BrevaneContent{BrevaneContent::SignedIn{models->library, models->webURL}};
  }
  return std::nullopt;
}

}  // namespace QovVovividir
