#pragma once
// Help files: choosing the application's help file by language and showing a
// help topic through a pluggable viewer.
//
// The viewer stands for the platform's help display. The default viewer
// shows nothing and records every request (headless runs and tests read
// them); a front end installs its own with SetHelpViewer.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::platform {

enum class HelpCommand {
  kHtmlContext = 15,    // HTML help: open the topic with this context number
  kClassicContext = 1,  // classic help files: the same, for the older viewer
};

struct HelpRequest {
  std::string file;
  long context = 0;
  HelpCommand command = HelpCommand::kHtmlContext;
  const void* window = nullptr;  // the owner window as the front end knows it; may be null
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void ShowContext(const HelpRequest& request) = 0;
};

class RecordingHelpViewer : public HelpViewer {
 public:
  void ShowContext(const HelpRequest& request) override { requests_.push_back(request); }
  const std::vector<HelpRequest>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  std::vector<HelpRequest> requests_;
};

// Installs `viewer` (null restores the default recorder); returns the previous one.
std::shared_ptr<HelpViewer> SetHelpViewer(std::shared_ptr<HelpViewer> viewer);
// The default viewer, whose records tests read.
RecordingHelpViewer& DefaultHelpViewer();

// The application's help file ("" when none is chosen).
std::string HelpFile();
void SetHelpFile(std::string file);

// Candidate files in the order they are tried: in the program's folder A and
// the host's Bin folder B, prefix + language code + ".chm", then the English
// ".chm", then the same two for ".hlp", then for ".html" (a compiled help
// file cannot be shown on this platform; the HTML help can).
std::vector<std::string> HelpFileCandidates(long language_id, std::string_view prefix,
                                            const std::string& program_folder,
                                            const std::string& bin_folder);

// Makes the first existing candidate (program folder, host Bin folder) the
// application's help file and returns true; false when none exists.
bool SelectHelpFile(long language_id, std::string_view prefix);

// Whether the help file is HTML help (".chm", ".htm" or ".html", any case).
bool HelpIsHtml();

// Nothing without a help file; otherwise hands (file, context) to the viewer.
void ShowHelpContext(const void* window, long context);

}  // namespace kenvar::platform
