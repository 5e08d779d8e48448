/*
 * Keeps one parsed document per path and dialect in a process-wide cache, each with the file
 * identity it was parsed from. LoadIniFile compares a fresh IdentifyFile result with that identity
 * and reads and parses only on a mismatch, so each version's problems are reported once. Missing,
 * unreadable and unusable files yield a shared empty document of the dialect. EditIniFile parses
 * inside the UpdateFileLocked changer and, after a write, caches the edited document under the new
 * file's identity so the next load parses nothing.
 */
#include "platform/ini_file_store.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/diagnostics.h"

namespace kenvar::platform {
namespace {

// The shared_ptr to const lets a caller keep using a document after a later load replaces this
// entry.
struct CacheEntry {
  FileIdentity identity;
  std::shared_ptr<const IniDocument> document;
};

struct Cache {
  std::mutex mutex;
  std::map<std::pair<std::string, IniDialect>, CacheEntry> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Each empty document is built once on first use; the dialects are kept apart because a parse
// depends on the dialect.
const std::shared_ptr<const IniDocument>& EmptyDocument(IniDialect dialect) {
  static const auto profile =
      std::make_shared<const IniDocument>(IniDocument::Parse("", IniDialect::kProfile));
  static const auto settings =
      std::make_shared<const IniDocument>(IniDocument::Parse("", IniDialect::kSettings));
  return dialect == IniDialect::kSettings ? settings : profile;
}

void ReportProblems(const std::string& path, const IniDocument& document) {
  const auto& problems = document.Problems();
  if (problems.empty()) return;
  std::string message =
      path + ":" + std::to_string(problems.front().line) + ": line " + problems.front().message;
  if (problems.size() > 1) {
    message += " (and " + std::to_string(problems.size() - 1) + " more such lines)";
  }
  if (!document.Usable())
    message += "; the file is ignored and left unchanged until it is repaired";
  ReportDiagnostic(message);
}

std::shared_ptr<const IniDocument> ParseSnapshot(const std::string& path,
                                                 const FileSnapshot& snapshot, IniDialect dialect) {
  if (!snapshot.error.empty()) {
    ReportDiagnostic("cannot read " + path + ": " + snapshot.error);
    return EmptyDocument(dialect);
  }
  auto document = std::make_shared<const IniDocument>(IniDocument::Parse(snapshot.text, dialect));
  ReportProblems(path, *document);
  return document->Usable() ? document : EmptyDocument(dialect);
}

void Remember(const std::string& path, IniDialect dialect, const FileIdentity& identity,
              std::shared_ptr<const IniDocument> document) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.entries[{path, dialect}] = CacheEntry{identity, std::move(document)};
}

}  // namespace

std::shared_ptr<const IniDocument> LoadIniFile(const std::string& path, IniDialect dialect) {
  const FileIdentity now = IdentifyFile(path);
  if (!now.exists) return EmptyDocument(dialect);
  {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    const auto found = cache.entries.find({path, dialect});
    if (found != cache.entries.end() && found->second.identity == now)
      return found->second.document;
  }
  // The cache lock is not held while reading and parsing, so one slow file does not block loads of
  // others.
  const FileSnapshot snapshot = ReadFileSnapshot(path);
  auto document = ParseSnapshot(path, snapshot, dialect);
  // Cache under the identity of what was read (the file may have changed since the stat).
  const FileIdentity read_identity = snapshot.error.empty() ? snapshot.identity : now;
  Remember(path, dialect, read_identity, document);
  return document;
}

FileUpdateResult EditIniFile(const std::string& path, IniDialect dialect, const IniEdit& edit,
                             const FileUpdateOptions& options) {
  // An empty path returns before any lock file is opened.
  if (path.empty()) return FileUpdateResult{false, false, "no file name given", {}};
  std::shared_ptr<IniDocument> edited;
  const auto change = [&](const FileSnapshot& current) {
    // The document is parsed from the snapshot taken under the lock, not from the cache, so
    // changes written by other processes are kept.
    auto document = std::make_shared<IniDocument>(IniDocument::Parse(current.text, dialect));
    if (!document->Usable()) {
      const auto& problem = document->Problems().front();
      return FileChange::Refuse(path + ":" + std::to_string(problem.line) + ": line " +
                                problem.message + "; the file is left unchanged");
    }
    if (!edit(*document)) return FileChange::Keep();
    edited = document;
    return FileChange::Write(document->Text());
  };
  FileUpdateResult result = UpdateFileLocked(path, change, options);
  if (result.written && edited) Remember(path, dialect, result.identity, std::move(edited));
  return result;
}

}  // namespace kenvar::platform
