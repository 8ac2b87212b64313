#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The one rule of where web requests may go: https anywhere; plain http only to this computer,
// where local stand-ins of the services listen. This computer is a loopback address written as
// one (127.0.0.0/8, [::1]) or the name "localhost" (which must also lead to loopback when
// connected): never 0.0.0.0 or ::, which reach every interface, nor any other name, which may
// resolve anywhere.

// Whether a URL's host (as `UrlComponents` gives it: an IPv6 address in brackets) names this
// computer.
bool isThisComputersHost(std::string_view host);

// Whether a connected peer's numeric address, as the socket layer writes it ("127.0.0.1",
// "::1", no brackets), is a loopback one.
bool isLoopbackPeer(std::string_view numericAddress);

// Whether the address may carry tokens or a recording: https, or http to this computer. The
// host is the URL's own, after any user part, so "http://127.0.0.1@elsewhere" is not this
// computer; the authority must be written after "://".
bool isSecureOrThisComputer(std::string_view address);

// What kind of address breaks the rule, for a failure's sentence ("a plain http address of
// another computer"); none when the address keeps it. `httpsOnly` allows no plain http at all.
// The words never hold the address itself, whose query may carry a signature.
std::optional<std::string> forbiddenAddressKind(std::string_view address, bool httpsOnly);

}  // namespace Platform
