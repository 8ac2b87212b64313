// Carries the pending upload of a store folder on, as the app would, in a process of its own
// that a test may kill at any moment: signed in as "u1" to the clip service at the given
// address, trusting the given authority, each step tried once.
//
//   PelloraUploadChild <store folder> <web address> <authority file>
//
// Ends with 0 once the upload is finished, 1 when the run failed, 2 without a pending upload.

#include <cstdio>
#include <memory>

#include "MemorySessionStore.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/Upload/PendingStore.h"
#include "Pellora/Upload/SermonUploader.h"
#include "Platform/Http/CurlHttpSession.h"

int main(int argc, char** argv) {
  if (argc != 4) return 64;
  using namespace Pellora;
  const PelloraConfig config({{"QOV_SUPABASE_URL", argv[2]}, {"QOV_WEB_URL", argv[2]}}, {});
  auto sessions = std::make_shared<MemorySessionStore>();
  sessions->save({"access-s0", "refresh-s0", Platform::Date::now().advanced(3600), "u1",
                  "ann@example.org"});
  auto http = std::make_shared<Platform::CurlHttpSession>(argv[3]);
  const auto account = std::make_shared<Account>(config, sessions, http);
  const PendingStore store(argv[1]);
  const SermonUploader uploader(PelloraAPI(account, http), store, {});
  const auto upload = store.read();
  if (!upload) return 2;
  const auto sermon = uploader.run(*upload, [](double) {});
  if (!sermon) std::fprintf(stderr, "%s\n", BrevaneWeb::describe(sermon.error()).c_str());
  return sermon ? 0 : 1;
}
