#pragma once
// Rows printed as columns two blanks apart, each as wide as its widest
// cell (counted in UTF-8 characters); the last column is not padded.

#include <cstdio>
#include <string>
#include <vector>

namespace kenvar::app {

class TextTable {
 public:
  // One flag a column: numbers are aligned to the right.
  explicit TextTable(std::vector<bool> right_aligned) : right_(std::move(right_aligned)) {}

  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  void Print(std::FILE* out) const;

 private:
  std::vector<bool> right_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace kenvar::app
