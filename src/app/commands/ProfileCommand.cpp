#include "app/commands/ProfileCommand.h"

#include <istream>
#include <ostream>

#include "app/Command.h"
#include "app/GameApp.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

constexpr const char* kUsage = "usage: tempest [--data-dir DIR] profile show | profile reset [--yes]";

bool isBackup(const std::string& key) { return key.starts_with(UserManager::kUnreadableKeyPrefix); }

std::vector<std::string> backups(const KeyValueStore& store) {
  std::vector<std::string> out;
  for (const std::string& key : store.keys())
    if (isBackup(key)) out.push_back(key);
  return out;
}

int show(KeyValueStore& store, const std::string& storeName, std::ostream& out, std::ostream& err) {
  for (const std::string& key : backups(store))
    err << "tempest: note: the text of an unreadable earlier profile is kept under \"" << key << "\"\n";
  if (!store.hasKey(UserManager::kProfileKey)) {
    err << "tempest: no profile is saved in " << storeName << " yet; the game starts a new one\n";
    return 0;
  }
  const std::optional<std::string> text = store.getString(UserManager::kProfileKey);
  if (!text) {
    err << "tempest: the saved profile in " << storeName << " is not a text\n";
    return 1;
  }
  if (auto pretty = prettyJson(*text)) {
    out << *pretty << "\n";
    return 0;
  }
  err << "tempest: the saved profile in " << storeName << " is not readable JSON; its stored text follows\n";
  out << *text << "\n";
  return 1;
}

int reset(KeyValueStore& store, const std::string& storeName, bool confirmed, std::istream& in,
          std::ostream& out, std::ostream& err) {
  if (!confirmed) {
    out << "This deletes the saved profile and all game progress in " << storeName
        << ".\nType 'yes' to confirm: " << std::flush;
    std::string answer;
    std::getline(in, answer);
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    if (answer != "yes" && answer != "y") {
      out << "\n";
      err << "tempest: not confirmed; nothing was deleted\n";
      return 1;
    }
  }
  int kept = 0;
  for (const std::string& key : store.keys()) {
    if (isBackup(key)) {
      ++kept;
      continue;
    }
    if (!store.deleteKey(key)) {
      err << "tempest: could not delete \"" << key << "\" from " << storeName << "; the reset is incomplete\n";
      return 1;
    }
  }
  if (!store.flush()) {
    err << "tempest: could not write " << storeName << "; the reset may be incomplete\n";
    return 1;
  }
  out << "The profile was reset: the next start begins a new one.";
  if (kept > 0) out << " (" << kept << " unreadable earlier profile(s) kept, see 'profile show')";
  out << "\n";
  return 0;
}

}  // namespace

int runProfileCommand(const std::vector<std::string>& arguments, KeyValueStore& store, const std::string& storeName,
                      std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string action = arguments.empty() ? "" : arguments[0];
  std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  bool yes = false;
  if (action == "reset" && !rest.empty() && rest[0] == "--yes") {
    yes = true;
    rest.erase(rest.begin());
  }
  if ((action != "show" && action != "reset") || !rest.empty()) {
    if (!rest.empty()) err << "tempest: unknown argument '" << rest[0] << "' for 'profile " << action << "'\n";
    err << kUsage << "\n";
    return 2;
  }
  return action == "show" ? show(store, storeName, out, err) : reset(store, storeName, yes, in, out, err);
}

int app::runProfile(const Invocation& inv) {
  Prepared prepared;
  if (const auto failed = prepare(inv, prepared)) return *failed;
  SqliteStore& store = *prepared.storage->store;
  return runProfileCommand(inv.line.arguments, store, store.path().string(), inv.in, inv.out, inv.err);
}

}  // namespace tempest
