/*
 * Describes a streaming destination, offers ready settings for two platforms and checks the
 * addresses given. `problem` stops at the first fault and words it for the operator, while
 * `addresses` returns the parsed forms. The demand for a secure connection is checked in `problem`
 * alone; `addresses` filters by parsing only.
 */
#include "OutputKit/Service/StreamService.h"

namespace OutputKit {

StreamService::StreamService(std::string id_, std::string name_, std::string primary_,
                             std::optional<std::string> backup_, bool needsRTMPS_)
    : id(std::move(id_)),
      name(std::move(name_)),
      primary(std::move(primary_)),
      backup(std::move(backup_)),
      needsRTMPS(needsRTMPS_) {}

StreamService StreamService::youTube(const std::string& id) {
  StreamService service(id, "YouTube", exampleAddress(),
                        std::string("rtmps://") + IngestHosts::youTubeBackup + "/live2?backup=1",
                        true);
  service.largestSize = OutputSize::p2160;
  service.changesSize = true;
  return service;
}

StreamService StreamService::facebook(const std::string& id) {
  StreamService service(id, "Facebook",
                        std::string("rtmps://") + IngestHosts::facebook + ":443/rtmp/",
                        std::nullopt, true);
  service.largestSize = OutputSize::p1080;
  return service;
}

// Serves both as the primary address of `youTube` and as the model in the sentence for an
// unreadable address, so a change here shows in both.
std::string StreamService::exampleAddress() {
  return std::string("rtmps://") + IngestHosts::youTubePrimary + "/live2";
}

std::string StreamService::unreadableAddressSentence(const std::string& name) {
  return "The server address for " + name + " should look like " + exampleAddress();
}

std::optional<std::string> StreamService::problem() const {
  // The primary comes first, so its fault is the one told when both addresses have one. The
  // pointers refer to the members and spare copying the texts.
  std::vector<const std::string*> given{&primary};
  if (backup) given.push_back(&*backup);
  for (const std::string* text : given) {
    const auto address = RTMPAddress::parse(*text);
    if (!address) return unreadableAddressSentence(name);
    if (needsRTMPS && !address->secure) {
      return name + " takes secure connections only. Its address starts with rtmps://";
    }
  }
  return std::nullopt;
}

std::vector<RTMPAddress> StreamService::addresses() const {
  std::vector<RTMPAddress> usable;
  // An address that does not parse is passed over, so the list holds none, one or two, with the
  // primary ahead of the backup.
  if (auto address = RTMPAddress::parse(primary)) usable.push_back(std::move(*address));
  if (backup) {
    if (auto address = RTMPAddress::parse(*backup)) usable.push_back(std::move(*address));
  }
  return usable;
}

}  // namespace OutputKit
