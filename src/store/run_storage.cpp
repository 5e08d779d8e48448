/*
 * Opens the results store once, at construction, and turns each failure into text instead of an
 * exception.
 */
#include "store/run_storage.h"

#include "store/database_location.h"

namespace kenvar::store {

RunStorage::RunStorage(const std::optional<std::string>& db) : url_(ChosenDatabaseUrl(db)) {
  if (url_.empty()) {
    open_error_ = kNoDataFolder;
    return;
  }
  try {
    store_ = ResultsStore::Open(url_);
  } catch (const StoreError& error) {
    // store_ stays null, so every later Store returns this reason without retrying.
    open_error_ = error.what();
  }
}

RunStorage::~RunStorage() = default;

std::string RunStorage::Store(const results::RunResults& results) {
  if (!store_) return open_error_;
  try {
    store_->Store(results);
  } catch (const StoreError& error) {
    return error.what();
  }
  return {};
}

std::string RunStorage::ShownUrl() const {
  return UrlForMessages(url_);
}

}  // namespace kenvar::store
