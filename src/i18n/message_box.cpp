/*
 * Shows messages through a new FrmMessageBox each time and keeps a list of the boxes showing now,
 * so CloseMessage can unload the innermost one still loaded. ShowMessage registers its box only
 * for the length of the modal Initialize call, through a scoped guard. The default title is the
 * running program's file name, read once from /proc/self/exe.
 */
#include "i18n/message_box.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "i18n/describe_error.h"
#include "i18n/frm_message_box.h"
#include "i18n/string_numbers.h"

namespace kenvar::i18n {
namespace {

// The boxes showing now, innermost last (a box's timer lets events run, so
// another message can open inside one).
std::vector<std::weak_ptr<FrmMessageBox>>& OpenBoxes() {
  static std::vector<std::weak_ptr<FrmMessageBox>> boxes;
  return boxes;
}

class OpenBox {
 public:
  // The raw pointer serves only to find this entry again; the list holds weak pointers, so it
  // never keeps a box alive.
  explicit OpenBox(const std::shared_ptr<FrmMessageBox>& box) : box_(box.get()) {
    OpenBoxes().push_back(box);
  }
  ~OpenBox() {
    // Removes this box's entry together with any entries whose box is already gone, so nested
    // boxes that close out of order leave no stale entries.
    std::erase_if(OpenBoxes(), [this](const auto& weak) {
      const auto box = weak.lock();
      return !box || box.get() == box_;
    });
  }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;

 private:
  const FrmMessageBox* box_;
};

std::string ProgramFileName() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.filename().empty()) return "kenvar";
  return program.filename().string();
}

}  // namespace

int ShowMessage(const MessageText& message, int options, const std::optional<std::string>& title) {
  // The guard is declared after the box, so it is destroyed first and removes the entry while the
  // box still exists.
  auto box = std::make_shared<FrmMessageBox>();
  const OpenBox open(box);
  box->SetStringNumber(message.number);
  return box->Initialize(message.text, options, title ? *title : DefaultMessageTitle());
}

int ShowMessage(long number, int options, const std::optional<std::string>& title) {
  return ShowMessage(ResMessage(number), options, title);
}

void CloseMessage() {
  auto& boxes = OpenBoxes();
  // Walks from the innermost end, skipping entries whose box is gone or already unloaded.
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if (const auto box = it->lock(); box && box->IsLoaded()) {
      box->Unload();
      return;
    }
  }
}

int ShowErrorMessage(const Error& error, const std::optional<std::string>& title) {
  return ShowMessage(MessageText(error.StringNumber(), DescribeError(error)),
                     message_options::kInformation, title ? *title : LoadResText(kStrErrorTitle));
}

const std::string& DefaultMessageTitle() {
  static const std::string title = ProgramFileName();
  return title;
}

}  // namespace kenvar::i18n
