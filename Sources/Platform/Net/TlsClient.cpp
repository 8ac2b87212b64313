/*
 * Turns OpenSSL's return codes into steps: bytes moved, a direction to wait for, or a failure.
 * `make` prepares the context, a session on the caller's socket and the checks of the server;
 * `handshake` must then run to its end before `read` and `write`. Their return values go through
 * `result`, which needs errno and OpenSSL's error queue just as the failing call left them.
 * Freeing the session does not close the socket.
 */
#include "Platform/Net/TlsClient.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Platform/Net/TlsError.h"

namespace Platform {

namespace {

bool isAddressLiteral(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 ||
         inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

std::string openSslReason() {
  // The oldest queued error is reported and the rest dropped, since SSL_get_error consults this
  // thread's queue and would blame leftovers on a later call.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no reason given";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// With a pinned certificate the chain is not evaluated: the server's own certificate must be
// byte for byte the trusted one.
int pinnedCertificateCheck(X509_STORE_CTX* store, void* argument) {
  const auto& trusted = *static_cast<const std::vector<std::uint8_t>*>(argument);
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (leaf == nullptr) return 0;
  // Given a null pointer, i2d_X509 allocates the buffer itself, so it is freed below. A negative
  // length means nothing was encoded; the sizes are compared before memcmp so that it never reads
  // past either buffer.
  unsigned char* der = nullptr;
  const int length = i2d_X509(leaf, &der);
  const bool same = length >= 0 && static_cast<std::size_t>(length) == trusted.size() &&
                    std::memcmp(der, trusted.data(), trusted.size()) == 0;
  OPENSSL_free(der);
  // This code is what SSL_get_verify_result gives later, and it leads `refusalReason` to the
  // sentence about the trusted certificate.
  if (!same) X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
  return same ? 1 : 0;
}

// Why the certificate was refused, in the words of the one who set up the destination.
std::string refusalReason(long verified) {
  switch (verified) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return "it is self-signed";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      return "no authority this computer trusts has signed it";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return "it is made out to another server";
    case X509_V_ERR_CERT_REJECTED:
      return "it is not the certificate trusted for this server";
    default:
      // Other causes, such as an expired certificate, keep OpenSSL's own wording.
      return X509_verify_cert_error_string(verified);
  }
}

Failure certificateRefusal(long verified) {
  return Failure{TlsError::certificateRefused,
                 "The server's certificate was not accepted: " + refusalReason(verified)};
}

}  // namespace

// Keeps the pinned bytes beside the context because the verify callback holds a pointer to
// `trusted`. The struct stays at one heap address when its unique_ptr moves into the client, so
// that pointer remains valid.
struct TlsClient::Context {
  SSL_CTX* ctx = nullptr;
  std::vector<std::uint8_t> trusted;
  ~Context() { SSL_CTX_free(ctx); }
};

Expected<std::unique_ptr<TlsClient>> TlsClient::make(int socket, const std::string& host,
                                                     const TlsOptions& options) {
  auto context = std::make_unique<Context>();
  context->ctx = SSL_CTX_new(TLS_client_method());
  const auto failure = [] {
    return failed(std::make_error_code(std::errc::protocol_error),
                  "TLS could not be set up: " + openSslReason());
  };
  if (context->ctx == nullptr) return failure();
  SSL_CTX_set_min_proto_version(context->ctx, TLS1_2_VERSION);
  SSL_CTX_set_options(context->ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
  // With partial writes, SSL_write may return after one record, so fewer bytes than offered can be
  // taken. The moving buffer mode allows a retry to pass the same bytes from another address,
  // which OpenSSL otherwise rejects.
  SSL_CTX_set_mode(context->ctx,
                   SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  SSL_CTX_set_verify(context->ctx, SSL_VERIFY_PEER, nullptr);
  if (options.trusted) {
    context->trusted = *options.trusted;
    SSL_CTX_set_cert_verify_callback(context->ctx, pinnedCertificateCheck, &context->trusted);
  } else if (SSL_CTX_set_default_verify_paths(context->ctx) != 1) {
    return failure();
  }
  SSL* ssl = SSL_new(context->ctx);
  if (ssl == nullptr) return failure();
  // The client owns both context and session from here on, so the failure return below frees them.
  std::unique_ptr<TlsClient> client(new TlsClient(std::move(context), ssl));
  const bool literal = isAddressLiteral(host);
  // Each later step runs only while `ready` holds, so after a failure no further call is made
  // before its reason is fetched.
  bool ready = SSL_set_fd(ssl, socket) == 1;
  // The server name goes out with the hello (what SSL_set_tlsext_host_name does, without its
  // C cast).
  if (!literal) {
    ready = ready && SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                              const_cast<char*>(host.c_str())) == 1;
  }
  // The pinned callback replaces OpenSSL's whole verification, the host check included, so a host
  // is set only when the chain is evaluated.
  if (!options.trusted) {
    ready = ready && (literal ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str())
                              : SSL_set1_host(ssl, host.c_str())) == 1;
  }
  if (!ready) return failure();
  return client;
}

TlsClient::TlsClient(std::unique_ptr<Context> context, SSL* ssl)
    : context_(std::move(context)), ssl_(ssl) {}

// The body runs before the members are destroyed, so the session goes before the pinned bytes its
// callback points to.
TlsClient::~TlsClient() { SSL_free(ssl_); }

TlsClient::Step TlsClient::result(int returned, const char* doing) {
  if (returned > 0) return {returned, Wait::none, std::nullopt};
  const int error = SSL_get_error(ssl_, returned);
  switch (error) {
    case SSL_ERROR_WANT_READ:
      return {0, Wait::readable, std::nullopt};
    case SSL_ERROR_WANT_WRITE:
      return {0, Wait::writable, std::nullopt};
    case SSL_ERROR_ZERO_RETURN:
      return {0, Wait::none, std::nullopt};
    case SSL_ERROR_SYSCALL: {
      // The callers zero errno first, so 0 here means the system gave no cause, and a reset
      // connection is reported instead.
      const int number = errno != 0 ? errno : ECONNRESET;
      ERR_clear_error();
      return {0, Wait::none,
              Failure{std::error_code(number, std::generic_category()),
                      std::string("TLS ") + doing + " failed: " + std::strerror(number)}};
    }
    default: {
      // A refused certificate surfaces as a general SSL error, so the verify result is asked
      // first; otherwise the caller would get a protocol error in place of `certificateRefused`.
      const long verified = SSL_get_verify_result(ssl_);
      if (verified != X509_V_OK) {
        ERR_clear_error();
        return {0, Wait::none, certificateRefusal(verified)};
      }
      return {0, Wait::none,
              Failure{std::make_error_code(std::errc::protocol_error),
                      std::string("TLS ") + doing + " failed: " + openSslReason()}};
    }
  }
}

TlsClient::Step TlsClient::handshake() {
  errno = 0;
  const int returned = SSL_connect(ssl_);
  if (returned == 1) {
    // Done only when OpenSSL finished the handshake and checked the server it finished with.
    const long verified = SSL_get_verify_result(ssl_);
    if (verified != X509_V_OK) return {0, Wait::none, certificateRefusal(verified)};
    if (SSL_is_init_finished(ssl_) != 1 || SSL_get0_peer_certificate(ssl_) == nullptr) {
      return {0, Wait::none,
              Failure{std::make_error_code(std::errc::protocol_error),
                      "TLS handshake failed: the server showed no certificate"}};
    }
    // The empty step means done here, while the same values from `read` mean that the peer closed.
    return {};
  }
  Step step = result(returned, "handshake");
  // A peer that ends its side (a close_notify alert, or the socket's end, which is taken as
  // one) before the handshake finished has made no session.
  if (!step.failure && step.wait == Wait::none) {
    step.failure = Failure{std::make_error_code(std::errc::connection_aborted),
                           "The server ended the connection during the TLS handshake"};
  }
  return step;
}

TlsClient::Step TlsClient::read(void* into, std::size_t size) {
  errno = 0;
  // SSL_read takes an int, so a request is capped at 1 << 30 bytes: one for 3 GiB asks for 1 GiB,
  // and the step tells how much came.
  return result(SSL_read(ssl_, into, static_cast<int>(std::min<std::size_t>(size, 1 << 30))),
                "reading");
}

// May take only part of the bytes, so the caller goes on from the returned count. After a wait the
// same bytes must be offered again.
TlsClient::Step TlsClient::write(const void* from, std::size_t size) {
  errno = 0;
  return result(SSL_write(ssl_, from, static_cast<int>(std::min<std::size_t>(size, 1 << 30))),
                "writing");
}

void TlsClient::shutdown() {
  // Does not wait for the peer's answer. The result is ignored, and the queue is cleared so that
  // no error lingers for the thread's next TLS call.
  SSL_shutdown(ssl_);
  ERR_clear_error();
}

}  // namespace Platform
