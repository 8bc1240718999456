/*
 * Shows or clears what the game has saved, working on whatever key-value store it is given. The
 * words are parsed first, then either the profile text is printed or the keys are deleted, with
 * backups of unreadable profiles left in place by both. The outer entry finds and opens the real
 * store before handing over, and for showing alone it can fall back to a read-only one. Notes and
 * errors go to the error stream, so the output stream carries the profile text or the reset
 * dialogue.
 */
#include "app/commands/ProfileCommand.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "app/Command.h"
#include "app/GameApp.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/AppStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStore.h"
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
  // A missing profile is a normal state before the first game, so it gives status 0; a key holding
  // something other than text gives 1.
  if (!store.hasKey(UserManager::kProfileKey)) {
    err << "tempest: no profile is saved in " << storeName << " yet; the game starts a new one\n";
    return 0;
  }
  const std::optional<std::string> text = store.getString(UserManager::kProfileKey);
  if (!text) {
    err << "tempest: the saved profile in " << storeName << " is not a text\n";
    return 1;
  }
  const std::optional<std::string> pretty = prettyJson(*text);
  // Both tests are needed: text can be well-formed JSON and still be refused as a profile. It then
  // falls through, and the message uses the first test to tell the two cases apart.
  if (pretty && UserInformation::CreateFromJson(*text)) {
    out << *pretty << "\n";
    return 0;
  }
  err << "tempest: the saved profile in " << storeName << " is "
      << (pretty ? "JSON but not a profile (not an object)" : "not readable JSON") << "; its stored text follows\n";
  out << *text << "\n";
  return 1;
}

int reset(KeyValueStore& store, const std::string& storeName, bool confirmed, std::istream& in,
          std::ostream& out, std::ostream& err) {
  if (!confirmed) {
    out << "This deletes the saved profile and all game progress in " << storeName
        << ".\nType 'yes' to confirm: " << std::flush;
    std::string answer;
    // At the end of input the answer stays empty, which counts as not confirmed, so a run without
    // a terminal needs --yes.
    std::getline(in, answer);
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    if (answer != "yes" && answer != "y") {
      out << "\n";
      err << "tempest: not confirmed; nothing was deleted\n";
      return 1;
    }
  }
  int kept = 0;
  // Goes over the whole store, not just the profile key, because the other progress is kept beside
  // it. A failed delete stops the loop, and keys deleted before it are not put back.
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
  // Success is reported only after the flush, since until then the deletions may not have been
  // written out.
  if (!store.flush()) {
    err << "tempest: could not write " << storeName << "; the reset may be incomplete\n";
    return 1;
  }
  out << "The profile was reset: the next start begins a new one.";
  if (kept > 0) out << " (" << kept << " unreadable earlier profile(s) kept, see 'profile show')";
  out << "\n";
  return 0;
}

// The action and its flag, or the usage error (already written to `err`).
struct Parsed {
  std::string action;
  bool yes = false;
  bool ok = false;
};

Parsed parse(const std::vector<std::string>& arguments, std::ostream& err) {
  Parsed p;
  p.action = arguments.empty() ? "" : arguments[0];
  // The words after the action; the offset is 0 for an empty list so that the start never passes
  // the end.
  std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  if (p.action == "reset" && !rest.empty() && rest[0] == "--yes") {
    p.yes = true;
    rest.erase(rest.begin());
  }
  // The flag was taken out for reset alone, so "show --yes" still has a word left over here and is
  // refused.
  p.ok = (p.action == "show" || p.action == "reset") && rest.empty();
  if (!p.ok) {
    if (!rest.empty()) err << "tempest: unknown argument '" << rest[0] << "' for 'profile " << p.action << "'\n";
    err << kUsage << "\n";
  }
  return p;
}

}  // namespace

int runProfileCommand(const std::vector<std::string>& arguments, KeyValueStore& store, const std::string& storeName,
                      std::istream& in, std::ostream& out, std::ostream& err) {
  const Parsed p = parse(arguments, err);
  if (!p.ok) return 2;
  return p.action == "show" ? show(store, storeName, out, err) : reset(store, storeName, p.yes, in, out, err);
}

int RunProfileCommand(const std::vector<std::string>& arguments, const std::optional<std::string>& dataDirOverride,
                      std::istream& in, std::ostream& out, std::ostream& err) {
  // Parses once into a scratch stream so that bad arguments are refused before a store is opened.
  // The inner command parses the same words again.
  std::ostringstream usage;
  if (!parse(arguments, usage).ok) {
    err << usage.str();
    return 2;
  }
  auto storage = openAppStorage(dataDirOverride);
  if (storage) {
    SqliteStore& store = *storage.value().store;
    return runProfileCommand(arguments, store, store.path().string(), in, out, err);
  }
  // Showing needs no writing: a read-only folder or a full disk still shows the saves.
  if (arguments[0] == "show") {
    // The first words were checked above, so reading the action by index is in range. Reset never
    // gets here, as it has to write.
    auto readOnly = openAppStorageReadOnly(dataDirOverride);
    auto where = DataDirectory::resolveFromEnvironment(dataDirOverride);
    if (readOnly && where) {
      err << "tempest: note: " << storage.error() << "; the saves are shown without writing\n";
      // An opened result may still hold a null store. An empty one in memory then takes its place,
      // so the user is told that no profile is saved at the usual path.
      if (SqliteStore* store = readOnly.value().get())
        return runProfileCommand(arguments, *store, store->path().string(), in, out, err);
      MemoryStore none;
      return runProfileCommand(arguments, none, (where.value() / SqliteStore::kFileName).string(), in, out, err);
    }
  }
  err << "tempest: " << storage.error() << "\n";
  return 1;
}

int app::runProfile(const Invocation& inv) {
  Prepared prepared;
  if (const auto failed = checkStart(inv, prepared, false)) return *failed;
  return RunProfileCommand(inv.line.arguments, inv.line.dataDir, inv.in, inv.out, inv.err);
}

}  // namespace tempest
