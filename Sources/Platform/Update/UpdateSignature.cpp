#include "Platform/Update/UpdateSignature.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "Platform/Base/Base64.h"
#include "Platform/Base/Descriptor.h"
#include "Platform/Update/UpdateError.h"

namespace Platform {

namespace {

constexpr std::size_t keyBytes = 32;
constexpr std::size_t signatureBytes = 64;

struct KeyRelease {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextRelease {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The file's bytes, mapped read-only for as long as this lives.
class MappedFile {
 public:
  MappedFile(void* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  ~MappedFile() { ::munmap(bytes_, size_); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* bytes() const { return static_cast<const unsigned char*>(bytes_); }
  std::size_t size() const { return size_; }

 private:
  void* const bytes_;
  const std::size_t size_;
};

Expected<std::unique_ptr<MappedFile>> mapped(const std::filesystem::path& file) {
  const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (descriptor.get() < 0) {
    return failedWithSystemError(errno, "The downloaded update could not be opened.");
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) {
    return failedWithSystemError(errno, "The downloaded update could not be read.");
  }
  if (!S_ISREG(status.st_mode) || status.st_size <= 0) {
    return failed(UpdateError::badSignature, "The downloaded update is empty or not a file.");
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor.get(), 0);
  if (bytes == MAP_FAILED) {
    return failedWithSystemError(errno, "The downloaded update could not be read.");
  }
  return std::make_unique<MappedFile>(bytes, size);
}

}  // namespace

Expected<void> UpdateSignature::verify(std::string_view publicKeyBase64,
                                       const std::filesystem::path& file,
                                       std::string_view signatureBase64) {
  const auto key = base64Decoded(publicKeyBase64);
  if (!key || key->size() != keyBytes) {
    return failed(UpdateError::badSignature, "The update key is not a 32-byte Ed25519 key.");
  }
  const auto signature = base64Decoded(signatureBase64);
  if (!signature || signature->size() != signatureBytes) {
    return failed(UpdateError::badSignature, "The update's signature is not 64 bytes.");
  }
  const std::unique_ptr<EVP_PKEY, KeyRelease> publicKey(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->data()), key->size()));
  if (!publicKey) {
    return failed(UpdateError::badSignature, "The update key is not a usable Ed25519 key.");
  }
  auto contents = mapped(file);
  if (!contents) return failed(std::move(contents.error()));
  const std::unique_ptr<EVP_MD_CTX, ContextRelease> context(EVP_MD_CTX_new());
  if (!context ||
      EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) {
    return failed(UpdateError::badSignature, "The update's signature could not be checked.");
  }
  const int verdict =
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                       signature->size(), (*contents)->bytes(), (*contents)->size());
  if (verdict != 1) {
    return failed(UpdateError::badSignature,
                  "The downloaded update is not the file its maker signed.");
  }
  return {};
}

}  // namespace Platform
