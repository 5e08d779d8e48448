#pragma once
// Cached reading and locked editing of initialisation-style files (the
// settings store and the initialisation files share it).
//
// Reads parse a file once and keep the result until the file's identity
// (inode, size, modification time) changes, so repeated look-ups cost a
// stat. A damaged file is reported once per version through
// ReportDiagnostic with its path and first bad line; an unusable one
// (IniDocument::Usable) reads as empty. Edits go through UpdateFileLocked:
// the file is re-read and re-parsed under the lock, edited and replaced
// atomically; an unusable file is never rewritten.

#include <functional>
#include <memory>
#include <string>

#include "platform/ini_document.h"
#include "platform/locked_file_update.h"

namespace kenvar::platform {

// The document as the file is now; an empty document for a missing,
// unreadable or unusable file.
std::shared_ptr<const IniDocument> LoadIniFile(const std::string& path, IniDialect dialect);

// Changes `document`; returns false to leave the file as it is.
using IniEdit = std::function<bool(IniDocument& document)>;

// Applies `edit` to the current file under the lock. Fails (with the reason
// in the result's error) when the file is unusable, unreadable or cannot be
// written.
FileUpdateResult EditIniFile(const std::string& path, IniDialect dialect, const IniEdit& edit,
                             const FileUpdateOptions& options = {});

}  // namespace kenvar::platform
