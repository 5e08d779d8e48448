/*
 * Keeps the chosen help file and the installed viewer in one mutex-guarded state, picks the file
 * by probing candidate paths on disk, and forwards topic requests to the viewer. The recording
 * viewer lives as long as the program, so installing null can restore it and DefaultHelpViewer can
 * return a reference to it.
 */
#include "platform/help.h"

#include <mutex>

#include "platform/host_directories.h"
#include "platform/language_codes.h"
#include "platform/paths.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

struct HelpState {
  std::mutex mutex;
  std::string file;
  // Created once and kept here even while another viewer is installed.
  std::shared_ptr<RecordingHelpViewer> recorder = std::make_shared<RecordingHelpViewer>();
  std::shared_ptr<HelpViewer> viewer = recorder;
};

HelpState& State() {
  static HelpState state;
  return state;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::shared_ptr<HelpViewer> SetHelpViewer(std::shared_ptr<HelpViewer> viewer) {
  HelpState& state = State();
  std::lock_guard lock(state.mutex);
  auto previous = std::move(state.viewer);
  // A null argument means the recorder again, so state.viewer is never null.
  state.viewer = viewer ? std::move(viewer) : state.recorder;
  return previous;
}

RecordingHelpViewer& DefaultHelpViewer() {
  return *State().recorder;
}

std::string HelpFile() {
  HelpState& state = State();
  std::lock_guard lock(state.mutex);
  return state.file;
}

void SetHelpFile(std::string file) {
  HelpState& state = State();
  std::lock_guard lock(state.mutex);
  state.file = std::move(file);
}

std::vector<std::string> HelpFileCandidates(long language_id, std::string_view prefix,
                                            const std::string& program_folder,
                                            const std::string& bin_folder) {
  const std::string language(LanguageCodeOf(language_id));
  std::vector<std::string> candidates;
  for (const char* extension : {".chm", ".hlp", ".html"}) {
    // English ("ENU") comes after the chosen language's code; when the two codes are equal, each
    // name appears twice.
    for (const std::string& code : {language, std::string("ENU")}) {
      const std::string name = std::string(prefix) + code + extension;
      for (const std::string& folder : {program_folder, bin_folder}) {
        // An empty folder is skipped, so with no install folder only the program folder is tried.
        if (!folder.empty()) candidates.push_back(JoinPath(folder, name));
      }
    }
  }
  return candidates;
}

bool SelectHelpFile(long language_id, std::string_view prefix) {
  for (const auto& candidate :
       HelpFileCandidates(language_id, prefix, ProgramDirectory(), HostBinDirectory())) {
    if (FileExists(candidate)) {
      SetHelpFile(candidate);
      return true;
    }
  }
  return false;
}

bool HelpIsHtml() {
  const std::string upper = ToUpperAscii(HelpFile());
  return EndsWith(upper, ".CHM") || EndsWith(upper, ".HTM") || EndsWith(upper, ".HTML");
}

void ShowHelpContext(const void* window, long context) {
  HelpRequest request;
  std::shared_ptr<HelpViewer> viewer;
  {
    // File and viewer are copied under the lock; HelpIsHtml and the viewer run after it is
    // released, since HelpFile takes the same lock.
    HelpState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.empty()) return;
    request.file = state.file;
    viewer = state.viewer;
  }
  request.context = context;
  request.command = HelpIsHtml() ? HelpCommand::kHtmlContext : HelpCommand::kClassicContext;
  request.window = window;
  viewer->ShowContext(request);
}

}  // namespace kenvar::platform
