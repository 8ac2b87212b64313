/*
 * Makes a test's certificates by running the openssl tool and leaves them as files in the caller's
 * folder. The constructor makes the authority first, because signedLeaf signs with its certificate
 * and with the key left beside it in "ca.key"; the self-signed pair depends on neither. Each run
 * is checked with EXPECT_EQ, so a failing openssl fails the test while the object is still built,
 * with paths to files that may not exist.
 */
#include "Support/Nginx/TestCertificates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Support/Documents/PdfDecks.h"

namespace TestSupport {

namespace {

// With -nodes the key is written without a passphrase, so a program can load it without asking for
// one.
const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                        "-nodes"};

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TestCertificates::Pair signedLeaf(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& names, const std::filesystem::path& ca) {
  const TestCertificates::Pair pair{folder / (name + ".pem"), folder / (name + ".key")};
  const auto request = folder / (name + ".csr");
  const auto extensions = folder / (name + ".ext");
  // The temporary stream closes at the end of this statement, so the extensions are on disk before
  // openssl reads them.
  std::ofstream(extensions) << "subjectAltName=" << names
                            << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  EXPECT_EQ(runTool(joined({"openssl", "req"},
                           joined(ecKey, {"-keyout", pair.key.string(), "-out", request.string(),
                                          "-subj", "/CN=" + name}))),
            0);
  EXPECT_EQ(runTool({"openssl", "x509", "-req", "-in", request.string(), "-CA", ca.string(),
                     "-CAkey", (folder / "ca.key").string(), "-CAcreateserial", "-days", "2",
                     "-extfile", extensions.string(), "-out", pair.certificate.string()}),
            0);
  return pair;
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder)
    : authority_(folder / "ca.pem") {
  EXPECT_EQ(runTool(joined(
                {"openssl", "req", "-x509"},
                joined(ecKey, {"-keyout", (folder / "ca.key").string(), "-out", authority_.string(),
                               "-days", "2", "-subj", "/CN=Tessary Test Authority"}))),
            0);
  localhost_ = signedLeaf(folder, "localhost", "DNS:localhost,IP:127.0.0.1", authority_);
  otherName_ = signedLeaf(folder, "elsewhere", "DNS:elsewhere.example", authority_);
  selfSigned_ = {folder / "self.pem", folder / "self.key"};
  EXPECT_EQ(runTool(joined({"openssl", "req", "-x509"},
                           joined(ecKey, {"-keyout", selfSigned_.key.string(), "-out",
                                          selfSigned_.certificate.string(), "-days", "2", "-subj",
                                          "/CN=localhost", "-addext",
                                          "subjectAltName=DNS:localhost,IP:127.0.0.1"}))),
            0);
}

// Writes the converted copy beside the certificate, "ca.pem" giving "ca.der", and replaces one
// left by an earlier call. The result is empty when that file cannot be opened.
std::vector<std::uint8_t> TestCertificates::der(const std::filesystem::path& certificate) {
  const auto out = std::filesystem::path(certificate).replace_extension(".der");
  EXPECT_EQ(runTool({"openssl", "x509", "-in", certificate.string(), "-outform", "der", "-out",
                     out.string()}),
            0);
  std::ifstream file(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace TestSupport
