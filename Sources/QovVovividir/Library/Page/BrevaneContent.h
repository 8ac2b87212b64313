#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "Platform/Files/Url.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

class WorkspaceModels;

// How to start a new sign-in with the maker, or nothing. Copies share the action and compare
// equal to each other only, so storing the action already held is no change and a new one is.
class SignInAction {
 public:
  SignInAction() = default;
  // An empty function gives no action.
  explicit SignInAction(std::function<void()> act);

  explicit operator bool() const { return act_ != nullptr; }
  // Starts the sign-in; nothing without an action.
  void operator()() const;

  bool operator==(const SignInAction&) const = default;

 private:
  std::shared_ptr<const std::function<void()>> act_;
};

// Whether the maker's content may be offered: with the church's library board and the maker's
// web address, or not while the sign-in with the maker must be renewed. A plain value: copies
// share the board and the action.
struct BrevaneContent {
  struct SignedIn {
    std::shared_ptr<Studio::LibraryBoard> board;
    // Pages of the maker's site are this address with a path appended.
    Platform::Url webURL;
    bool operator==(const SignedIn&) const = default;
  };
  struct SignedOut {
    SignInAction signIn;
    bool operator==(const SignedOut&) const = default;
  };

  std::variant<SignedIn, SignedOut> offer;

  bool operator==(const BrevaneContent&) const = default;
};

// A sign-in to renew wins over the open church's models, even when they exist; without either
// no library content is offered at all.
std::optional<BrevaneContent> brevaneContent(const SignInAction& signIn,
                                             const WorkspaceModels* models);

}  // namespace QovVovividir
