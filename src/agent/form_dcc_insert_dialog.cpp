#include "agent/form_dcc_insert_dialog.h"

#include "agent/scan_agent_base.h"
#include "dialogs/form_dcc.h"

namespace kenvar::agent {
namespace {

class FormDccInsertDialog : public InsertDialog {
 public:
  bool Initialize(host::ScanAgent& agent, bool touch, bool large) override {
    // The dialog keeps the agent while it shows; every scan agent is owned
    // by a shared_ptr, so the dialog shares that ownership.
    auto* base = dynamic_cast<ScanAgentBase*>(&agent);
    if (base == nullptr) return false;
    return form_->Initialize(base->shared_from_this(), touch, large);
  }
  void SetInsertKey(const std::string& key) override { form_->SetInsertKey(key); }
  void ShowModal() override { form_->ShowModal(); }
  void Terminate() override { form_->Terminate(); }

 private:
  std::shared_ptr<dialogs::FormDCC> form_ = std::make_shared<dialogs::FormDCC>();
};

}  // namespace

std::shared_ptr<InsertDialog> CreateFormDccInsertDialog() {
  return std::make_shared<FormDccInsertDialog>();
}

}  // namespace kenvar::agent
