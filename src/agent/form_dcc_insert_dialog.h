#pragma once
// The insert-DCC-command dialog as the agents use it: FormDCC behind the
// agents' InsertDialog interface.

#include <memory>

#include "agent/insert_dialog.h"

namespace kenvar::agent {

std::shared_ptr<InsertDialog> CreateFormDccInsertDialog();

}  // namespace kenvar::agent
