#pragma once
// Small text routines the point file formats share. They work on views into
// the file buffer so that reading a line allocates nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::pointfiles {

// The lower-case text after the last "." of the file name; empty when the
// name has no "." or ends with it.
std::string FileExtension(std::string_view path);

// Splits at every `separator`: each field is the text before it as it
// stands, and the rest after it is trimmed before the next search. A last
// rest that is empty is not stored. Returns the number of separators found
// plus one (0 for an empty separator). The fields view into `text`.
int SplitFields(std::string_view text, std::string_view separator,
                std::vector<std::string_view>& fields);

// A path of at most `max_length` characters where that is possible: inner
// folders are replaced by ".." from the front, the first part (the root) and
// the file name are always kept.
std::string ShortenPath(std::string_view path, std::size_t max_length);

}  // namespace kenvar::pointfiles
