// Trying a destination before the service: the streaming side's connection probe, given only the
// one key to try, so that it never reads the keyring itself and a typed key is never stored.
#include <map>
#include <utility>

#include "OutputKit/Service/StreamKeys.h"
#include "Studio/Session/ServiceSession.h"

namespace Studio {

void ServiceSession::test(const std::string& id, Said said) {
  const SavedDestination* destination = find(id);
  const std::optional<OutputKit::StreamService> service =
      destination ? destination->service() : std::nullopt;
  if (!service) {
    said(typeTheAddress);
    return;
  }
  probe(*service, keys_.read(id), std::move(said));
}

void ServiceSession::test(const DestinationForm& form, Said said) {
  if (auto problem = form.addressProblem()) {
    said(std::move(*problem));
    return;
  }
  const SavedDestination draft = form.draft();
  const std::optional<OutputKit::StreamService> service = draft.service();
  if (!service) {
    said(typeTheAddress);
    return;
  }
  std::optional<std::string> key = form.newKey();
  if (!key && form.editing()) key = keys_.read(*form.editing());
  if (!key) {
    said(pasteTheKey);
    return;
  }
  probe(*service, key, std::move(said));
}

void ServiceSession::probe(const OutputKit::StreamService& service,
                           const std::optional<std::string>& key, Said said) {
  std::map<std::string, std::string> only;
  if (key) only.emplace(service.id, *key);
  tests_.wait(service.probe(OutputKit::StreamKeys::memory(std::move(only))),
              [name = service.name, said = std::move(said)](const OutputKit::ProbeAnswer& answer) {
                said(answer.sentence(name));
              });
}

}  // namespace Studio
