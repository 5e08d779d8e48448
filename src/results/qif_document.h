#pragma once
// Writes one run's results as a QIF 3.0 document (QIFDocument with its
// features, characteristics and measurement results). Every id is planned
// before the first element is written, so the root carries idMax at once and
// the document is written front to back into its one string.

#include <string>
#include <string_view>
#include <vector>

#include "results/run_results.h"
#include "results/xml_text.h"

namespace kenvar::results {

class QifDocument {
 public:
  QifDocument(const RunResults& results, std::string& out);
  void Write();

 private:
  // The ids of one target's elements.
  struct TargetIds {
    long nominal, item, measurement, characteristic_definition, characteristic_nominal,
        characteristic_item, characteristic_measurement;
  };
  // The ids of a characteristic of the inspected feature.
  struct CharacteristicIds {
    long definition = 0, nominal = 0, item = 0, measurement = 0;
  };

  void PlanIds();
  void WriteHeader();
  void WriteFeatures();
  void WriteTargetFeatures();
  void WriteInspectedFeature();
  void WritePlacement(double FeatureRow::*column);
  void WriteFeatureItem(std::string_view element, long id, long nominal_id, std::string_view name);
  void WriteCharacteristics();
  void WriteTargetCharacteristics();
  void WriteFeatureCharacteristics();
  void WriteResults();
  void WriteMeasuredFeatures();
  void WriteMeasuredCharacteristics();
  void WriteAttributes();
  // The feature's characteristic rows shown in QIF: size ("DI") and form
  // ("FM", else roundness "RO").
  const FeatureRow* SizeRow() const;
  // Pair `pair` has the tolerances of the pair before it.
  bool SharesDefinition(std::size_t pair) const;
  const FeatureRow* FormRow() const;
  bool HasFeature() const { return results_.feature.has_value(); }
  bool HasCharacteristics() const;

  const RunResults& results_;
  XmlText xml_;
  long next_id_ = 1;
  long point_definition_id_ = 0;
  std::vector<TargetIds> targets_;
  std::size_t target_definitions_ = 0;
  long feature_definition_id_ = 0, feature_nominal_id_ = 0, feature_item_id_ = 0,
       feature_measurement_id_ = 0;
  CharacteristicIds size_, form_;
  long standard_id_ = 0;
  long point_set_id_ = 0;
  long results_id_ = 0;
};

}  // namespace kenvar::results
