#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "Platform/Files/Url.h"

namespace Pellora {

// One secret of the app in the desktop's keyring, found by the app's service and its account
// name and nothing else.
struct KeychainItem {
  static constexpr std::string_view service = "com.brevane.vovividir";

  // The keyring answered a read with neither the item nor its absence.
  struct Unreadable {
    bool operator==(const Unreadable&) const = default;
  };

  std::string account;

  // "<name>@<host>:<port>": the server's host as written ("unknown" without one) and its port
  // (443 when it names none), so that what is kept for one server is never read for another.
  static std::string accountName(std::string_view name, const Platform::Url& server);

  // The item's data; nothing when there is no such item. Failures other than a missing item
  // are logged.
  tl::expected<std::optional<std::string>, Unreadable> read() const;
  // Stores the data, replacing the item's; a failure is logged and the data dropped.
  void save(const std::string& data) const;
  // Removes the item; a failure, or no item, is passed over.
  void remove() const;

  bool operator==(const KeychainItem&) const = default;
};

}  // namespace Pellora
