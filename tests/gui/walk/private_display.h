#pragma once
// A private X display for the desktop walk: Xvfb on a display number it
// picks itself (-displayfd), reachable only with a cookie of its own (an
// authority file in a private folder), fixed at 1280x1024, 24 bits, 96 DPI,
// with a font configuration that holds the DejaVu core fonts only, so text
// draws the same on every machine. The server is killed when this goes, and
// by the kernel when the test program dies first (parent-death signal).

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kenvar::testing {

class PrivateDisplay {
 public:
  // The display, or nullptr and `why` when it cannot run here (no Xvfb, no
  // DejaVu fonts, the server did not start).
  static std::unique_ptr<PrivateDisplay> Start(std::string& why);
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  // Points this process at the display (DISPLAY, XAUTHORITY, the fonts,
  // the xcb platform) and clears the settings that would change its looks.
  void Use() const;

 private:
  explicit PrivateDisplay(std::filesystem::path folder) : folder_(std::move(folder)) {}
  bool WriteAuthority(std::string& why) const;
  bool WriteFontConfig(std::string& why) const;
  bool Launch(const std::string& xvfb, std::string& why);
  std::string ServerLog() const;

  std::filesystem::path folder_;
  std::string name_;
  pid_t server_ = -1;
};

// Why the walk has no display of its own ("" when it has one): the walk's
// tests skip saying so.
std::string& WhyNoDisplay();

}  // namespace kenvar::testing
