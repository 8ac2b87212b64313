/*
 * Pairs answers with commands by id: `command` files the reply under a fresh number, and `receive`
 * takes it out and runs it once. The mutex is free while a reply or a send runs, so a reply may
 * itself send commands.
 */
#include "Platform/Web/DevToolsClient.h"

namespace Platform {

void DevToolsClient::connect(std::shared_ptr<DevToolsPeer> peer) {
  std::lock_guard<std::mutex> hold(mutex_);
  peer_ = std::move(peer);
}

void DevToolsClient::receive(DevToolsMessage&& message) {
  if (message.isEvent()) {
    events_(std::move(message));
    return;
  }
  Reply reply;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = replies_.find(*message.id);
    // The command was sent without a reply, or its entry is already gone.
    if (found == replies_.end()) return;
    reply = std::move(found->second);
    replies_.erase(found);
  }
  reply(message);
}

bool DevToolsClient::command(const std::string& method, nlohmann::json params,
                             const std::string& session, Reply reply) {
  std::shared_ptr<DevToolsPeer> peer;
  nlohmann::json command = {{"method", method}, {"params", std::move(params)}};
  if (!session.empty()) command["sessionId"] = session;
  std::int64_t id = 0;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!peer_) return false;
    peer = peer_;
    id = next_++;
    // Filed before the send, since the answer can arrive on the reader thread before `send`
    // returns.
    if (reply) replies_.emplace(id, std::move(reply));
  }
  command["id"] = id;
  if (peer->send(command)) return true;
  std::lock_guard<std::mutex> hold(mutex_);
  replies_.erase(id);
  return false;
}

}  // namespace Platform
