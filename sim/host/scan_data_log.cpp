#include "sim/host/scan_data_log.h"

#include <fstream>
#include <system_error>

#include "platform/error.h"
#include "sim/output/number_text.h"

namespace kenvar::sim {

void ScanDataLog::Start(const std::filesystem::path& path,
                        const std::filesystem::path& append_from) {
  line_starts_.clear();
  path_.clear();
  std::error_code ignored;
  const bool copy = !append_from.empty() && append_from != path &&
                    std::filesystem::is_regular_file(append_from, ignored);
  if (copy) {
    std::filesystem::copy_file(append_from, path, std::filesystem::copy_options::overwrite_existing,
                               ignored);
  }
  if (!copy || ignored) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Error(75, "Zerlin.Zerlin", "cannot write the scan data file " + path.string());
  }
  path_ = path;
}

bool ScanDataLog::Append(const Vec3& p) {
  if (!Active()) return false;
  std::string line;
  output::AppendPlainTriple(line, p.x, p.y, p.z);
  line += "\r\n";
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (error || !(out << line) || !out.flush()) {
    Stop();
    return false;
  }
  line_starts_.push_back(size);
  return true;
}

bool ScanDataLog::DropLast() {
  if (!Active() || line_starts_.empty()) return false;
  std::error_code error;
  std::filesystem::resize_file(path_, line_starts_.back(), error);
  line_starts_.pop_back();
  return !error;
}

}  // namespace kenvar::sim
