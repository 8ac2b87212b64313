/*
 * Keeps secrets in the desktop's Secret Service through libsecret, running its asynchronous calls
 * so that callers simply block. `find`, `save` and `remove` first build the attributes, then open
 * one `Conversation`, whose deadline covers all their calls together. A call that gives nothing is
 * read as timed out when that deadline has cancelled it, and otherwise as unavailable or refused.
 * Locked items and keyrings are reported, not unlocked, because unlocking would ask the person for
 * a password.
 */
#include "Platform/Keychain/Keychain.h"

#include <glib.h>
#include <libsecret/secret.h>

#include <cmath>
#include <memory>
#include <string_view>

namespace Platform {

namespace {

// Items are told apart by these two attributes only.
const SecretSchema& schema() {
  // Made once and kept for the life of the program, so the pointer given to libsecret stays good
  // while a call runs.
  static const SecretSchema value = [] {
    SecretSchema made{};
    made.name = "com.brevane.tessary.Secret";
    // With this flag libsecret matches the schema's name as well, so renaming the schema would put
    // items already stored out of reach.
    made.flags = SECRET_SCHEMA_NONE;
    // The entries after these two stay zeroed, and the first null name ends the list.
    made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    made.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return value;
}

struct Unref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
// Takes over one reference, such as the finish functions hand out; a borrowed pointer must not be
// put in it.
template <typename Object>
using Owned = std::unique_ptr<Object, Unref>;

struct TableUnref {
  void operator()(GHashTable* table) const {
    if (table != nullptr) g_hash_table_unref(table);
  }
};

struct ItemsFree {
  // Drops the list and one reference to each item. A null list is simply an empty one.
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};

// A `SecretValue` is not a GObject and has its own count, so `Unref` cannot serve for it.
struct ValueUnref {
  void operator()(SecretValue* value) const {
    if (value != nullptr) secret_value_unref(value);
  }
};

// One conversation with the keyring: its own main context, on which every asynchronous call
// completes, and one deadline after which the calls still running are cancelled, so that no
// call waits longer than `Keychain::waitSeconds` however the keyring behaves.
class Conversation {
 public:
  // Calls begun on this thread complete on its default context, so pushing this one keeps them
  // apart from any other loop. The object must be made, used and destroyed on one thread.
  Conversation() : context_(g_main_context_new()), cancellable_(g_cancellable_new()) {
    g_main_context_push_thread_default(context_);
    // The source counts in whole milliseconds: 2.5 seconds would become 2500.
    deadline_ = g_timeout_source_new(static_cast<guint>(std::lround(Keychain::waitSeconds * 1000)));
    // The callback only borrows the cancellable, which is why the destructor ends the source
    // before it lets the cancellable go.
    g_source_set_callback(deadline_, &Conversation::expire, cancellable_, nullptr);
    g_source_attach(deadline_, context_);
  }
  // The timer goes first so that it cannot fire while the context is drained. The draining neither
  // blocks nor runs more than 1000 turns, so destruction cannot hang on it.
  ~Conversation() {
    g_source_destroy(deadline_);
    g_source_unref(deadline_);
    // What the calls left to do on this context (the D-Bus layer frees a call's subscriptions
    // there once they have ended) is done before the context goes, or it would be lost.
    for (int turn = 0; turn < 1000 && g_main_context_iteration(context_, FALSE); ++turn) {
    }
    g_object_unref(cancellable_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Starts an asynchronous call with the cancellable and a completion, and runs the context
  // until it has completed; gives its result.
  template <typename Start>
  Owned<GAsyncResult> await(Start start) {
    // `start` must begin exactly one call and pass on all it is given. A cancelled call still
    // completes, with an error, so the loop ends after the deadline too. Lambdas may capture by
    // reference, as nothing returns before completion.
    GAsyncResult* result = nullptr;
    start(cancellable_, &Conversation::completed, &result);
    while (result == nullptr) g_main_context_iteration(context_, TRUE);
    return Owned<GAsyncResult>(result);
  }

  // The Secret Service with a session open, or nothing.
  Owned<SecretService> service() {
    auto result = await([](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
      secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable,
                          done, data);
    });
    // The error is not asked for; a null service is the sign of failure, and `expired` tells the
    // cause.
    return Owned<SecretService>(secret_service_open_finish(result.get(), nullptr));
  }

  // Whether the deadline has cancelled the calls of this conversation.
  bool expired() const { return g_cancellable_is_cancelled(cancellable_); }

  // The account's items, locked ones too (their secrets are not loaded); nothing when the
  // search fails.
  std::optional<std::unique_ptr<GList, ItemsFree>> items(SecretService* service,
                                                         GHashTable* attributes, bool secrets) {
    // Without SECRET_SEARCH_ALL only one match would come back.
    const auto flags = static_cast<SecretSearchFlags>(
        SECRET_SEARCH_ALL | (secrets ? SECRET_SEARCH_LOAD_SECRETS : SECRET_SEARCH_NONE));
    auto result = await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
      secret_service_search(service, &schema(), attributes, flags, cancellable, done, data);
    });
    GError* error = nullptr;
    std::unique_ptr<GList, ItemsFree> found(
        secret_service_search_finish(service, result.get(), &error));
    // No match also gives a null list, so only the error tells an empty result from a failed
    // search.
    if (error != nullptr) {
      g_error_free(error);
      return std::nullopt;
    }
    return found;
  }

 private:
  static void completed(GObject*, GAsyncResult* result, gpointer data) {
    *static_cast<GAsyncResult**>(data) = static_cast<GAsyncResult*>(g_object_ref(result));
  }
  // Cancels each call in flight and makes later ones on this cancellable fail at once. Returning
  // G_SOURCE_REMOVE lets the timer fire only once.
  static gboolean expire(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
  }

  GMainContext* context_;
  GCancellable* cancellable_;
  GSource* deadline_ = nullptr;
};

// The attributes of one item; nothing for texts the Secret Service cannot hold.
std::unique_ptr<GHashTable, TableUnref> attributesOf(const std::string& service,
                                                     const std::string& account) {
  // A NUL would cut the text short in `g_strdup`: the account "a", NUL, "b" would be looked up as
  // "a" and reach another account's item.
  if (!g_utf8_validate(service.data(), static_cast<gssize>(service.size()), nullptr) ||
      !g_utf8_validate(account.data(), static_cast<gssize>(account.size()), nullptr) ||
      service.find('\0') != std::string::npos || account.find('\0') != std::string::npos) {
    return {};
  }
  // The table frees its keys and values, so even the constant names are duplicated.
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
  g_hash_table_insert(table, g_strdup("account"), g_strdup(account.c_str()));
  return std::unique_ptr<GHashTable, TableUnref>(table);
}

// The sentence comes from `KeychainCategory::message`, so the wording for each status stands in
// one place.
tl::unexpected<Failure> failure(Keychain::Status status) {
  const std::error_code code = make_error_code(status);
  return failed(code, code.message());
}

bool anyLocked(GList* items) {
  for (GList* item = items; item != nullptr; item = item->next) {
    if (secret_item_get_locked(static_cast<SecretItem*>(item->data))) return true;
  }
  return false;
}

class KeychainCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "keyring"; }
  std::string message(int value) const override {
    switch (static_cast<Keychain::Status>(value)) {
      case Keychain::Status::unavailable:
        return "No keyring is available.";
      case Keychain::Status::locked:
        return "The keyring is locked.";
      case Keychain::Status::refused:
        return "The keyring refused the request.";
      case Keychain::Status::timedOut:
        return "The keyring did not answer in time.";
      case Keychain::Status::unusableText:
        return "The keyring holds text that cannot be used.";
    }
    // Reached for a number that is none of the statuses, which an `std::error_code` can carry.
    return "The keyring failed.";
  }
};

}  // namespace

const std::error_category& keychainCategory() {
  // Error codes keep a pointer to their category and compare it by address, so there must be one
  // that lasts.
  static const KeychainCategory category;
  return category;
}

// An absent item and a failure both give nothing here; `find` tells them apart.
std::optional<std::string> Keychain::read(const std::string& service, const std::string& account) {
  auto found = find(service, account);
  return found ? *found : std::nullopt;
}

bool Keychain::store(const std::string& service, const std::string& account,
                     const std::string& secret) {
  return save(service, account, secret).has_value();
}

// Success with an empty optional means that no such item exists; a failure means that this could
// not be learned or that the secret could not be had.
Expected<std::optional<std::string>> Keychain::find(const std::string& service,
                                                    const std::string& account) {
  const auto attributes = attributesOf(service, account);
  if (!attributes) return failure(Status::unusableText);
  Conversation conversation;
  const auto keyring = conversation.service();
  if (!keyring) return failure(conversation.expired() ? Status::timedOut : Status::unavailable);
  const auto items = conversation.items(keyring.get(), attributes.get(), true);
  if (!items) return failure(conversation.expired() ? Status::timedOut : Status::refused);
  if (items->get() == nullptr) return std::optional<std::string>();
  for (GList* item = items->get(); item != nullptr; item = item->next) {
    auto* found = static_cast<SecretItem*>(item->data);
    // Skipped rather than reported, as a later match may be open.
    if (secret_item_get_locked(found)) continue;
    const std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(found));
    if (!value) continue;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // Another program may have stored bytes that are not text. The search stops at such an item
    // instead of trying the next.
    if (!g_utf8_validate(bytes, static_cast<gssize>(length), nullptr)) {
      return failure(Status::unusableText);
    }
    return std::optional<std::string>(std::string(bytes, length));
  }
  // Items were found, but none gave a secret: locked if at least one is, refused otherwise.
  return failure(anyLocked(items->get()) ? Status::locked : Status::refused);
}

Expected<void> Keychain::save(const std::string& service, const std::string& account,
                              const std::string& secret) {
  const auto attributes = attributesOf(service, account);
  if (!attributes) return failure(Status::unusableText);
  Conversation conversation;
  const auto keyring = conversation.service();
  if (!keyring) return failure(conversation.expired() ? Status::timedOut : Status::unavailable);
  auto found =
      conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
        secret_collection_for_alias(keyring.get(), SECRET_COLLECTION_DEFAULT,
                                    SECRET_COLLECTION_NONE, cancellable, done, data);
      });
  const Owned<SecretCollection> collection(
      secret_collection_for_alias_finish(found.get(), nullptr));
  // A service without a default collection counts as unavailable.
  if (!collection) return failure(conversation.expired() ? Status::timedOut : Status::unavailable);
  // A locked keyring would ask the person for its password; the secret is not stored instead.
  if (secret_collection_get_locked(collection.get())) return failure(Status::locked);
  const std::string label = service + " " + account;
  // The length is passed along, so a NUL inside the secret does not cut it.
  const std::unique_ptr<SecretValue, ValueUnref> value(
      secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
  auto created =
      conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
        // REPLACE overwrites an item with the same attributes; without it each save would add
        // another beside the old one.
        secret_item_create(collection.get(), &schema(), attributes.get(), label.c_str(),
                           value.get(), SECRET_ITEM_CREATE_REPLACE, cancellable, done, data);
      });
  const Owned<SecretItem> item(secret_item_create_finish(created.get(), nullptr));
  if (!item) return failure(conversation.expired() ? Status::timedOut : Status::refused);
  return {};
}

// True also when there was nothing to remove, so calling it twice does no harm.
bool Keychain::remove(const std::string& service, const std::string& account) {
  const auto attributes = attributesOf(service, account);
  if (!attributes) return false;
  Conversation conversation;
  const auto keyring = conversation.service();
  if (!keyring) return false;
  // The secrets are not loaded, as deleting needs only the items.
  const auto items = conversation.items(keyring.get(), attributes.get(), false);
  if (!items) return false;
  // Removing a locked item would ask for the keyring's password.
  if (anyLocked(items->get())) return false;
  for (GList* entry = items->get(); entry != nullptr; entry = entry->next) {
    auto* item = static_cast<SecretItem*>(entry->data);
    auto deleted =
        conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
          secret_item_delete(item, cancellable, done, data);
        });
    // Items deleted before the failing one stay deleted; another call takes up the rest.
    if (!secret_item_delete_finish(item, deleted.get(), nullptr)) return false;
  }
  return true;
}

}  // namespace Platform
