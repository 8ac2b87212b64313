#pragma once

#include <string_view>

namespace Pellora {

// Whether the account's tokens or a signed upload may be sent to the address: https anywhere,
// plain http only to this computer (where a test's service stands). The host is the URL's own,
// after any user part, so "http://127.0.0.1@elsewhere" is not this computer, and it is written
// after "://".
bool isSecureOrLoopback(std::string_view address);

}  // namespace Pellora
