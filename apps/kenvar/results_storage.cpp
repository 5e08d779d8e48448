#include "results_storage.h"

#include <cstdio>

#include "store/database_location.h"

namespace kenvar::app {

RunStorage::RunStorage(std::string command, const std::optional<std::string>& db)
    : command_(std::move(command)), url_(store::ChosenDatabaseUrl(db)) {
  if (url_.empty()) {
    open_error_ = "no home folder for the default results database";
    return;
  }
  try {
    store_ = store::ResultsStore::Open(url_);
  } catch (const store::StoreError& error) {
    open_error_ = error.what();
  }
}

RunStorage::~RunStorage() = default;

void RunStorage::Store(const results::RunResults* results) {
  if (results == nullptr) return;
  if (!store_) return NotStored(open_error_);
  try {
    store_->Store(*results);
  } catch (const store::StoreError& error) {
    NotStored(error.what());
  }
}

void RunStorage::NotStored(const std::string& why) const {
  std::fprintf(stderr, "kenvar %s: the results were not stored in %s: %s\n", command_.c_str(),
               store::UrlForMessages(url_).c_str(), why.c_str());
}

}  // namespace kenvar::app
