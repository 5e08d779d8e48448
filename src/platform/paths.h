#pragma once
// File paths. Paths use "/" as separator and a path starting with "/" is
// absolute. File names keep their case. (Settings key paths are not file
// paths: they keep "\", see settings_store.h.)

#include <string>
#include <string_view>

namespace kenvar::platform {

// Trims trailing blanks and makes the path end in one "/". An empty path
// stays empty: it means "no folder", not the root folder.
void EnsureTrailingBackslash(std::string& path);

// The path up to and including the "/" before its last name, trailing "/"
// passed over first: "/a/b/" and "/a/b" both give "/a/". "/" gives "/";
// a name without any folder gives "".
std::string ParentDirectory(std::string_view path);

// `name` inside `directory`, both trimmed. An absolute name is returned as it
// stands; an empty directory gives the name. Leading "./" and "../" of the
// name are resolved ("../" moves the directory to its parent, never above
// "/"); names that only start with a point (".config") are kept.
std::string JoinPath(std::string_view directory, std::string_view name);

// False for an empty path or on any error; true when the path names an
// existing regular file (after following links; a folder is no file), or,
// failing that, when it holds "*" or "?" wildcards and at least one regular
// file matches ("[" and "]" are ordinary characters, so a real file named
// "a[1].csv" is found).
bool FileExists(const std::string& path);

// The user's home folder: $HOME when it is an absolute path, else the
// password database's entry; "" when neither is known.
std::string UserHomeDirectory();

// The folder of the running program (from /proc/self/exe), without a
// trailing "/"; SetProgramDirectory replaces it (tests, embedding programs).
std::string ProgramDirectory();
void SetProgramDirectory(std::string directory);

}  // namespace kenvar::platform
