/*
 * Tests how an Identity finds its church and how IdentityStore reads, saves and removes it as
 * JSON. The store has its own file and, optionally, an inherited one that is read when its own is
 * absent. Saving and removing touch only its own file. Content that doesn't decode gives no
 * identity instead of an error.
 */
#include "Pellora/IdentityStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "StreamBase/Coding/Codec.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the test reads it.
void write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The chosen church is the second, so code that took the first would be noticed.
const Identity ann{"u1", "ann@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, "c2"};

TEST(Identity, NamesItsChurchAndScope) {
  EXPECT_EQ(ann.church(), (Church{"c2", "Hope"}));
  EXPECT_EQ(ann.scope(), "u1/c2");
  Identity elsewhere = ann;
  elsewhere.churchID = "c9";
  EXPECT_EQ(elsewhere.church(), std::nullopt);
}

TEST(IdentityStore, ReadsTheFileBeforeTheInheritedOne) {
  const TestSupport::TemporaryFolder folder;
  const IdentityStore store{folder / "Tessary/identity.json", folder / "Old/identity.json"};
  EXPECT_EQ(store.read(), std::nullopt);
  Identity old = ann;
  old.userID = "u0";
  write(*store.inherited, StreamBase::encodeJsonText(old));
  EXPECT_EQ(store.read(), old);
  store.save(ann);
  EXPECT_EQ(store.read(), ann);
  store.remove();
  // With its own file gone, the inherited identity shows through again.
  EXPECT_EQ(store.read(), old);
  EXPECT_TRUE(std::filesystem::exists(*store.inherited));
  store.remove();  // no file: passed over
}

TEST(IdentityStore, AFileThatDoesNotDecodeCountsAsAbsent) {
  const TestSupport::TemporaryFolder folder;
  const IdentityStore store{folder / "identity.json", std::nullopt};
  // In order: no JSON, no churchID, a church without a name, an object where the list belongs, and
  // nesting too deep to follow.
  for (const std::string& bytes : {
           std::string("garbage"),
           std::string(R"({"userID":"u","email":"e","churches":[]})"),
           std::string(R"({"userID":"u","email":"e","churches":[{"id":"c"}],"churchID":"c"})"),
           std::string(R"({"userID":"u","email":"e","churches":{},"churchID":"c"})"),
           std::string(2 * 1024 * 1024, '['),
       }) {
    write(store.file, bytes);
    EXPECT_EQ(store.read(), std::nullopt) << bytes.substr(0, 80);
  }
  // An unknown member is passed over, and churchID need not be among the churches for the file to
  // decode.
  write(store.file, R"({"userID":"u","email":"e","churches":[],"churchID":"c","more":1})");
  EXPECT_EQ(store.read(), (Identity{"u", "e", {}, "c"}));
}

TEST(IdentityStore, TheStandardStoreIsInTheDataFolder) {
  const auto store = IdentityStore::standard();
  EXPECT_EQ(store.file.filename(), "identity.json");
  EXPECT_EQ(store.file.parent_path().filename(), "Tessary");
  EXPECT_EQ(store.inherited->parent_path().filename(), "Qov Vovividir");
}

}  // namespace
}  // namespace Pellora
