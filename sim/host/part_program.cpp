// The session's part program: the instruction list an agent hands over is
// kept and saved, and a saved one can be read back to be run again.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/regular_file.h"
#include "sim/host/command_text.h"
#include "sim/host/sim_host.h"
#include "ui/transcript.h"

namespace kenvar::sim {

std::string SimHost::PartProgramFile() const {
  return session_directory_ + "/PartProgram.prg";
}

void SimHost::Instructions(std::vector<std::string> instructions) {
  if (ui::TranscriptWants(ui::transcript_kind::kInstructions)) {
    ui::RecordEvent(ui::transcript_kind::kInstructions, {{"lines", instructions}});
  }
  part_program_ = std::move(instructions);
  // Written beside the program information file; a temporary name first so
  // a crash never leaves half a program.
  const std::string path = PartProgramFile();
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& line : part_program_) out << line << '\n';
    if (!out) {
      core_->note("cannot write the part program " + path);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) core_->note("cannot write the part program " + path + ": " + error.message());
}

std::vector<std::string> SimHost::ReadPartProgram(const std::string& path) {
  std::string why;
  const auto text = platform::ReadRegularFile(path, why);
  if (!text)
    throw Error(53, "Sim.PartProgram", "cannot read the part program " + path + ": " + why);
  return ParsePartProgram(*text);
}

std::vector<std::string> SimHost::ParsePartProgram(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // An instruction list: "3", a title, then the commands.
  if (lines.size() >= 2 && Trim(lines[0]) == "3") lines.erase(lines.begin(), lines.begin() + 2);
  std::erase_if(lines, [](const std::string& line) { return Trim(line).empty(); });
  return lines;
}

}  // namespace kenvar::sim
