/*
 * Starts a private X server for the desktop walks and prepares this process to draw on it with a
 * fixed set of fonts. Start finds Xvfb on PATH and makes a temporary folder. It then writes the
 * font links and font configuration, writes an authority file with a random cookie, and forks the
 * server, which reports its chosen display number through a pipe. The first step that fails leaves
 * its reason in why and a null result. Use then points this process's environment at the display,
 * the authority file and the fonts, and clears settings that would change the looks. The
 * destructor stops the server and deletes the folder.
 */
#include "private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace kenvar::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
// The fonts of the fonts-dejavu-core package: whatever else a machine holds
// (condensed or light faces, other families) is never chosen.
constexpr std::array kFonts = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",
                               "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                               "DejaVuSerif.ttf",    "DejaVuSerif-Bold.ttf"};
// How long the server may take to say its display number.
constexpr int kStartTimeoutMs = 20000;
constexpr unsigned short kFamilyWild = 0xFFFF;

// Each folder in PATH is tried in order; "/usr/bin:/bin" is used when PATH is unset. The result is
// empty when no folder holds an executable with that name.
std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// One field of an X authority entry: its length (two bytes, big-endian) and bytes.
void PutField(std::ofstream& out, const std::string& bytes) {
  // A length of 18 is written as the two bytes 0 and 18.
  out.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF));
  out << bytes;
}

// Sixteen bytes, each the low byte of one random_device draw.
std::string RandomCookie() {
  std::random_device random;
  std::string cookie;
  for (int i = 0; i < 16; ++i) cookie.push_back(static_cast<char>(random() & 0xFF));
  return cookie;
}

// The display number the server writes on its -displayfd pipe, or -1.
int ReadDisplayNumber(int fd) {
  // Reads one byte at a time until a newline, end of file, a read error, or 20 seconds without
  // data at a single poll. Output like "3\n" gives 3; empty text or any non-digit gives -1.
  std::string text;
  pollfd wanted{fd, POLLIN, 0};
  char c = 0;
  while (::poll(&wanted, 1, kStartTimeoutMs) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') {
    text.push_back(c);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(text);
}

}  // namespace

// A function-local static, so every caller shares one reason string, initialised on first use.
std::string& WhyNoDisplay() {
  static std::string why;
  return why;
}

std::unique_ptr<PrivateDisplay> PrivateDisplay::Start(std::string& why) {
  const std::string xvfb = ProgramOnPath("Xvfb");
  if (xvfb.empty()) {
    why = "Xvfb is not installed (the xvfb package; scripts/install-deps installs it)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "kenvar-xvfb-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a private folder for the display";
    return nullptr;
  }
  std::unique_ptr<PrivateDisplay> display(new PrivateDisplay(pattern));
  // The authority file has to exist before Launch, which passes it to the server with -auth. On
  // any failure the display is destroyed, and its destructor removes the folder.
  if (!display->WriteFontConfig(why) || !display->WriteAuthority(why) ||
      !display->Launch(xvfb, why)) {
    return nullptr;
  }
  return display;
}

PrivateDisplay::~PrivateDisplay() {
  // server_ is positive only after a successful fork. waitpid is retried when a signal interrupts
  // it, until the server is reaped.
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    int status = 0;
    while (::waitpid(server_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(folder_, ignored);
}

// One entry for any display of any host (FamilyWild, no number): the server
// reads its cookie, and this process's connection finds it whatever number
// the server picks.
bool PrivateDisplay::WriteAuthority(std::string& why) const {
  // The entry is a two-byte family followed by length-prefixed fields: the address and the display
  // number (both empty), the authentication name, and the cookie. The stream is checked after
  // close, so a failed write is reported.
  std::ofstream out(folder_ / "authority", std::ios::binary);
  out.put(static_cast<char>(kFamilyWild >> 8)).put(static_cast<char>(kFamilyWild & 0xFF));
  PutField(out, "");
  PutField(out, "");
  PutField(out, "MIT-MAGIC-COOKIE-1");
  PutField(out, RandomCookie());
  out.close();
  if (!out) why = "cannot write the display's authority file in " + folder_.string();
  return static_cast<bool>(out);
}

bool PrivateDisplay::WriteFontConfig(std::string& why) const {
  const fs::path fonts = folder_ / "fonts";
  fs::create_directories(fonts);
  for (const char* font : kFonts) {
    std::error_code error;
    fs::create_symlink(fs::path(kFontFolder) / font, fonts / font, error);
    // The existence check follows the link, so a link to a font that is not installed counts as
    // missing.
    if (error || !fs::exists(fonts / font)) {
      why = std::string("no ") + kFontFolder + "/" + font +
            " (the fonts-dejavu-core package; scripts/install-deps installs it)";
      return false;
    }
  }
  // The private font folder is the only font directory, with its own cache, so only the linked
  // faces can be chosen. Every pattern gets DejaVu Sans as its last fallback, and antialiasing and
  // hinting are fixed with no subpixel order, so grabs match from one machine to the next.
  std::ofstream out(folder_ / "fonts.conf");
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
      << "  <dir>" << fonts.string() << "</dir>\n"
      << "  <cachedir>" << (folder_ / "font-cache").string() << "</cachedir>\n"
      << "  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer>"
         "</alias>\n"
      << "  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>\n"
      << "  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family>"
         "</prefer></alias>\n"
      << "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
         "<string>DejaVu Sans</string></edit></match>\n"
      << "  <match target=\"font\">\n"
      << "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
      << "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
      << "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
      << "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
      << "  </match>\n</fontconfig>\n";
  out.close();
  if (!out) why = "cannot write the walk's font configuration in " + folder_.string();
  return static_cast<bool>(out);
}

bool PrivateDisplay::Launch(const std::string& xvfb, std::string& why) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    why = "cannot make a pipe for Xvfb's display number";
    return false;
  }
  const std::string log = (folder_ / "xvfb.log").string();
  const std::string authority = (folder_ / "authority").string();
  const std::string fd_text = std::to_string(pipe_fds[1]);
  // TCP listening is off, there is one 1280x1024 screen with 24-bit colour at 96 dpi, and -noreset
  // keeps the server up when its last client disconnects.
  std::vector<std::string> args = {xvfb,        "-displayfd", fd_text,   "-auth", authority,
                                   "-nolisten", "tcp",        "-screen", "0",     "1280x1024x24",
                                   "-dpi",      "96",         "-noreset"};
  // The parent's pid is taken before the fork so the child can tell whether its parent already
  // died before prctl took effect.
  const pid_t parent = ::getpid();
  server_ = ::fork();
  if (server_ == 0) {
    // The server goes with the test program, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    ::close(pipe_fds[0]);
    // The server's output goes to the log, which ServerLog reads into the error text.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    // execv needs a null-terminated array of char pointers.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  // The parent closes its write end first, so the read sees end of file if the server exits
  // without writing a number. A failed fork (-1) skips the read.
  const int number = server_ > 0 ? ReadDisplayNumber(pipe_fds[0]) : -1;
  ::close(pipe_fds[0]);
  if (number < 0) {
    why = "Xvfb did not start within " + std::to_string(kStartTimeoutMs / 1000) +
          " s; its log: " + ServerLog();
    return false;
  }
  name_ = ":" + std::to_string(number);
  return true;
}

std::string PrivateDisplay::ServerLog() const {
  std::ifstream in(folder_ / "xvfb.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only connections made after this call use these settings, so it has to run before the Qt
// application is created.
void PrivateDisplay::Use() const {
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::setenv("XAUTHORITY", (folder_ / "authority").c_str(), 1);
  ::setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // Nothing of the desktop session this may run in changes the looks.
  for (const char* name :
       {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
        "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GTK_THEME", "QT_ACCESSIBILITY"}) {
    ::unsetenv(name);
  }
  // No session bus: Qt's desktop services stay quiet.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace kenvar::testing
