/*
 * Writes a run's results as a QIF 3.0 XML document through the xml_ writer. Write first plans
 * every id in PlanIds, so the root can carry idMax, and then writes the header, features,
 * characteristics and results in that order. Each target pair gets a point feature nominal, item
 * and measurement, and a point profile characteristic nominal, item and measurement. An inspected
 * feature gets its own feature set, plus a diameter and a form characteristic when its report has
 * those rows. Elements refer to each other only by the planned ids, and each list's count comes
 * from the same tests that decide what is written.
 */
#include "results/qif_document.h"

#include <fmt/format.h>

#include <array>

#include "results/characteristics.h"
#include "results/number_text.h"

namespace kenvar::results {
namespace {

// How a feature kind appears in QIF.
struct QifKind {
  const char* feature;  // element name stem: "Circle" gives CircleFeatureDefinition ...
  const char* form;     // its form characteristic's stem, nullptr for none
  bool diameter;        // has a diameter (and is internal or external)
  bool axis;            // placed by an axis, not a location and normal
  bool normal;          // has a normal beside its location
};

// Kinds not listed here are written as points, with no diameter and no form characteristic; circle
// and plane carry a normal, cylinder and cone an axis, and a sphere only a location.
QifKind QifKindOf(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::kCircle:
      return {"Circle", "Circularity", true, false, true};
    case FeatureKind::kPlane:
      return {"Plane", "Flatness", false, false, true};
    case FeatureKind::kSphere:
      return {"Sphere", "Sphericity", true, false, false};
    case FeatureKind::kCylinder:
      return {"Cylinder", "Cylindricity", true, true, false};
    case FeatureKind::kCone:
      return {"Cone", "Conicity", true, true, false};
    default:
      return {"Point", nullptr, false, false, false};
  }
}

std::string Name(const char* stem, const char* suffix) {
  return std::string(stem) + suffix;
}

// The feature row's value in `column`: the rows the report may not show count 0.
double Value(const InspectedFeature& feature, const char* row, double FeatureRow::*column) {
  const FeatureRow* found = feature.Row(row);
  return found ? found->*column : 0;
}

// Three rows of one column read as a point, such as the X, Y and Z nominals as a location; a
// missing row puts 0 in its place.
Point3 Triple(const InspectedFeature& feature, std::array<const char*, 3> rows,
              double FeatureRow::*column) {
  return {Value(feature, rows[0], column), Value(feature, rows[1], column),
          Value(feature, rows[2], column)};
}

// The name of a target's deviation row ("12 DS"), written in `buffer`.
using TargetRowNameBuffer = std::array<char, 32>;
std::string_view TargetRowName(int target, TargetRowNameBuffer& buffer) {
  // format_to_n stops at the buffer's end, but an int target with its suffix is at most 14
  // characters, so the text is never cut; target 12 gives 12 DS.
  const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{} DS", target);
  return {buffer.data(), written.size};
}

constexpr std::array<const char*, 3> kLocationRows = {"X", "Y", "Z"};
constexpr std::array<const char*, 3> kDirectionRows = {"I", "J", "K"};

std::string UnitsName(bool inch) {
  return inch ? "inch" : "mm";
}

}  // namespace

QifDocument::QifDocument(const RunResults& results, std::string& out)
    : results_(results), xml_(out, 1) {}

// PlanIds must run before the root element is written, because idMax is the last id it handed out.
void QifDocument::Write() {
  PlanIds();
  xml_.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
      .Raw(
          "<QIFDocument xmlns=\"http://qifstandards.org/xsd/qif3\" "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "versionQIF=\"3.0.0\" ")
      .Raw(fmt::format("idMax=\"{}\">\n", next_id_ - 1));
  WriteHeader();
  WriteFeatures();
  WriteCharacteristics();
  WriteResults();
  xml_.Raw("</QIFDocument>\n").Flush();
}

// Ids are handed out in a fixed order: the shared point definition, six per target plus a
// definition when the target does not share one, the feature's four, four each for its size and
// form characteristics, then the standard, the point set and the results. The writers test
// point_definition_id_ and standard_id_ against zero to know whether those elements were planned.
void QifDocument::PlanIds() {
  if (!results_.pairs.empty()) point_definition_id_ = next_id_++;
  targets_.reserve(results_.pairs.size());
  for (std::size_t i = 0; i < results_.pairs.size(); ++i) {
    TargetIds ids{};
    for (long* id : {&ids.nominal, &ids.item, &ids.measurement, &ids.characteristic_nominal,
                     &ids.characteristic_item, &ids.characteristic_measurement}) {
      *id = next_id_++;
    }
    // Targets with the tolerances of the one before share its definition.
    ids.characteristic_definition =
        SharesDefinition(i) ? targets_.back().characteristic_definition : next_id_++;
    // Example: tolerances +0.1/-0.1, +0.1/-0.1 and +0.2/-0.1 give the first two targets one
    // definition and the third its own, so target_definitions_ is 2. Only the pair just before is
    // compared, so a tolerance that comes back after a different one gets a new definition.
    if (!SharesDefinition(i)) ++target_definitions_;
    targets_.push_back(ids);
  }
  if (HasFeature()) {
    feature_definition_id_ = next_id_++;
    feature_nominal_id_ = next_id_++;
    feature_item_id_ = next_id_++;
    feature_measurement_id_ = next_id_++;
    // Four consecutive ids, in the member order of CharacteristicIds; a feature without the row
    // gets none, and the writers skip it by testing the row again.
    for (auto [row, ids] : {std::pair{SizeRow(), &size_}, std::pair{FormRow(), &form_}}) {
      if (row == nullptr) continue;
      *ids = {next_id_, next_id_ + 1, next_id_ + 2, next_id_ + 3};
      next_id_ += 4;
    }
  }
  if (HasCharacteristics()) standard_id_ = next_id_++;
  if (!results_.points.empty()) point_set_id_ = next_id_++;
  results_id_ = next_id_++;
}

// Both tolerances must equal the previous pair's exactly; the first pair never shares.
bool QifDocument::SharesDefinition(std::size_t pair) const {
  if (pair == 0) return false;
  const TargetPair& before = results_.pairs[pair - 1];
  const TargetPair& this_pair = results_.pairs[pair];
  return before.plus_tol == this_pair.plus_tol && before.minus_tol == this_pair.minus_tol;
}

const FeatureRow* QifDocument::SizeRow() const {
  // Only kinds with a diameter give a size characteristic, and only when the report has a DI row.
  if (!HasFeature() || !QifKindOf(results_.feature->kind).diameter) return nullptr;
  return results_.feature->Row("DI");
}

const FeatureRow* QifDocument::FormRow() const {
  if (!HasFeature() || QifKindOf(results_.feature->kind).form == nullptr) return nullptr;
  // The report's form row, or its roundness row.
  const FeatureRow* form = results_.feature->Row("FM");
  // Example: a circle whose report has RO but no FM uses RO, and its characteristic item is named
  // after that row.
  return form != nullptr ? form : results_.feature->Row("RO");
}

// PlanIds, WriteCharacteristics and WriteMeasuredCharacteristics all test this, so the standard id
// exists exactly when the characteristics that cite it are written.
bool QifDocument::HasCharacteristics() const {
  return !results_.pairs.empty() || SizeRow() != nullptr || FormRow() != nullptr;
}

void QifDocument::WriteHeader() {
  xml_.Element("QPId", results_.run.id);
  xml_.Open("Version").Element("TimeCreated", results_.run.time).Close();
  xml_.Open("Header").Open("Application").Element("Name", "Kenvar").Close().Close();
  // The tolerances the characteristics follow: profile zones (unequally
  // disposed), diameter and form tolerances of ASME Y14.5-2009.
  if (standard_id_ != 0) {
    // A list of one standard, which FormalStandardId in the characteristics cites.
    xml_.OpenList("StandardsDefinitions", 1)
        .OpenWithId("Standard", standard_id_)
        .Open("Organization")
        .Element("StandardsOrganizationEnum", "ASME")
        .Close()
        .Element("Designator", "Y14.5")
        .Element("Year", "2009")
        .Close()
        .Close();
  }
  const bool inch = results_.run.inch;
  xml_.Open("FileUnits").Open("PrimaryUnits");
  // Angles are in degrees, and Factor converts one degree to radians.
  xml_.Open("AngularUnit")
      .Element("SIUnitName", "radian")
      .Element("UnitName", "degree")
      .Open("UnitConversion")
      .Element("Factor", "0.0174532925199433")
      .Close()
      .Close();
  // Example: an inch run writes UnitName inch with Factor 0.0254, one inch in meters; a millimeter
  // run writes 0.001.
  xml_.Open("LinearUnit")
      .Element("SIUnitName", "meter")
      .Element("UnitName", UnitsName(inch))
      .Open("UnitConversion")
      .Element("Factor", inch ? "0.0254" : "0.001")
      .Close()
      .Close();
  // Closes PrimaryUnits, then FileUnits.
  xml_.Close().Close();
}

void QifDocument::WriteFeatures() {
  // A run with neither target pairs nor a feature writes no Features section.
  if (results_.pairs.empty() && !HasFeature()) return;
  xml_.Open("Features");
  const std::size_t count = targets_.size() + (HasFeature() ? 1 : 0);
  // One point definition serves every target, so this list holds at most two definitions.
  xml_.OpenList("FeatureDefinitions", (point_definition_id_ != 0 ? 1 : 0) + (HasFeature() ? 1 : 0));
  if (point_definition_id_ != 0)
    xml_.OpenWithId("PointFeatureDefinition", point_definition_id_).Close();
  if (HasFeature()) {
    const QifKind kind = QifKindOf(results_.feature->kind);
    xml_.OpenWithId(Name(kind.feature, "FeatureDefinition"), feature_definition_id_);
    if (kind.diameter) {
      xml_.Element("InternalExternal", "NOT_APPLICABLE");
      // The nominal diameter comes from the DI row, and is 0 when the report has none.
      xml_.Element("Diameter", Value(*results_.feature, "DI", &FeatureRow::nominal));
    }
    if (results_.feature->kind == FeatureKind::kCone) {
      // Only a cone has a full angle, taken from its AN row.
      xml_.Element("FullAngle", Value(*results_.feature, "AN", &FeatureRow::nominal));
    }
    xml_.Close();
  }
  xml_.Close();
  xml_.OpenList("FeatureNominals", count);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const TargetPair& pair = results_.pairs[i];
    // Every target nominal cites the one point definition, and the target's direction is written
    // as the point's normal.
    xml_.OpenWithId("PointFeatureNominal", targets_[i].nominal)
        .Element("FeatureDefinitionId", point_definition_id_)
        .Numbers("Location", pair.nominal.data(), 3)
        .Numbers("Normal", pair.direction.data(), 3)
        .Close();
  }
  if (HasFeature()) WriteInspectedFeature();
  xml_.Close();
  xml_.OpenList("FeatureItems", count);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    // A target's item is named by its target number alone, while its characteristic item below is
    // named with its DS row name.
    WriteFeatureItem("PointFeatureItem", targets_[i].item, targets_[i].nominal,
                     fmt::format_int(results_.pairs[i].target).c_str());
  }
  if (HasFeature()) {
    WriteFeatureItem(Name(QifKindOf(results_.feature->kind).feature, "FeatureItem"),
                     feature_item_id_, feature_nominal_id_, results_.feature->name);
  }
  // Closes FeatureItems, then Features.
  xml_.Close();
  xml_.Close();
}

// The inspected feature's nominal: where the report's nominal columns put it.
void QifDocument::WriteInspectedFeature() {
  xml_.OpenWithId(Name(QifKindOf(results_.feature->kind).feature, "FeatureNominal"),
                  feature_nominal_id_)
      .Element("FeatureDefinitionId", feature_definition_id_);
  // The nominal columns are used here; the measurement writes the same rows' actual columns
  // through WritePlacement.
  WritePlacement(&FeatureRow::nominal);
  xml_.Close();
}

// Where the feature lies by the report's `column`: its axis, or its location
// and normal.
void QifDocument::WritePlacement(double FeatureRow::*column) {
  const InspectedFeature& feature = *results_.feature;
  const QifKind kind = QifKindOf(feature.kind);
  const Point3 location = Triple(feature, kLocationRows, column);
  const Point3 direction = Triple(feature, kDirectionRows, column);
  // Example: a cylinder writes an Axis, with AxisPoint from X, Y, Z and Direction from I, J, K; a
  // plane writes Location and Normal from the same rows, and a sphere writes only Location.
  if (kind.axis) {
    xml_.Open("Axis")
        .Numbers("AxisPoint", location.data(), 3)
        .Numbers("Direction", direction.data(), 3)
        .Close();
  } else {
    xml_.Numbers("Location", location.data(), 3);
    if (kind.normal) xml_.Numbers("Normal", direction.data(), 3);
  }
}

// A feature item of the run: its nominal, name and the way it was found.
void QifDocument::WriteFeatureItem(std::string_view element, long id, long nominal_id,
                                   std::string_view name) {
  // Every item is marked as checked by measurement.
  xml_.OpenWithId(element, id)
      .Element("FeatureNominalId", nominal_id)
      .Element("FeatureName", name)
      .Open("DeterminationMode")
      .Open("Checked")
      .Open("CheckDetails")
      .Open("Measured")
      .Close()
      .Close()
      .Close()
      .Close()
      .Close();
}

void QifDocument::WriteCharacteristics() {
  if (!HasCharacteristics()) return;
  xml_.Open("Characteristics").Element("FormalStandardId", standard_id_);
  // Counts of size and form characteristics, made with the same tests as PlanIds so that the lists
  // and the ids agree.
  const std::size_t feature_count = (SizeRow() != nullptr ? 1 : 0) + (FormRow() != nullptr ? 1 : 0);
  const std::size_t count = targets_.size() + feature_count;
  // Shared definitions are written once, so this list is shorter than the others when neighbouring
  // targets share tolerances.
  xml_.OpenList("CharacteristicDefinitions", target_definitions_ + feature_count);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (SharesDefinition(i)) continue;
    const TargetPair& pair = results_.pairs[i];
    // Example: plus 0.1 and minus 0.05 give ToleranceValue 0.15, the zone's whole width, and
    // UnequallyDisposedZone 0.1.
    xml_.OpenWithId("PointProfileCharacteristicDefinition", targets_[i].characteristic_definition)
        .Element("ToleranceValue", pair.plus_tol + pair.minus_tol)
        .Element("UnequallyDisposedZone", pair.plus_tol)
        .Close();
  }
  WriteFeatureCharacteristics();
  xml_.Close();
  xml_.OpenList("CharacteristicNominals", count);
  for (const TargetIds& ids : targets_) {
    xml_.OpenWithId("PointProfileCharacteristicNominal", ids.characteristic_nominal)
        .Element("CharacteristicDefinitionId", ids.characteristic_definition)
        .Close();
  }
  if (const FeatureRow* size = SizeRow()) {
    xml_.OpenWithId("DiameterCharacteristicNominal", size_.nominal)
        .Element("CharacteristicDefinitionId", size_.definition)
        .Element("TargetValue", size->nominal)
        .Close();
  }
  if (FormRow() != nullptr) {
    xml_.OpenWithId(Name(QifKindOf(results_.feature->kind).form, "CharacteristicNominal"),
                    form_.nominal)
        .Element("CharacteristicDefinitionId", form_.definition)
        .Close();
  }
  xml_.Close();
  xml_.OpenList("CharacteristicItems", count);
  TargetRowNameBuffer name;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    xml_.OpenWithId("PointProfileCharacteristicItem", targets_[i].characteristic_item)
        .Element("Name", TargetRowName(results_.pairs[i].target, name))
        .OpenList("FeatureItemIds", 1)
        .Element("Id", targets_[i].item)
        .Close()
        .Element("CharacteristicNominalId", targets_[i].characteristic_nominal)
        .Close();
  }
  // Feature characteristic items are named after the feature and the row, such as Bore 1 DI, and
  // all of them cite the one feature item.
  const auto feature_item = [this](const char* stem, const CharacteristicIds& ids,
                                   const char* row) {
    xml_.OpenWithId(Name(stem, "CharacteristicItem"), ids.item)
        .Element("Name", results_.feature->name + " " + row)
        .OpenList("FeatureItemIds", 1)
        .Element("Id", feature_item_id_)
        .Close()
        .Element("CharacteristicNominalId", ids.nominal)
        .Close();
  };
  if (SizeRow() != nullptr) feature_item("Diameter", size_, "DI");
  if (const FeatureRow* form = FormRow()) {
    // The form item takes the row's own name, FM or RO, as FormRow found it.
    feature_item(QifKindOf(results_.feature->kind).form, form_, form->row.c_str());
  }
  xml_.Close();
  xml_.Close();
}

// The definitions of the feature's size (its plus and minus tolerance) and
// form (its plus tolerance, the only one a form row has).
void QifDocument::WriteFeatureCharacteristics() {
  // Example: plus 0.02 and minus 0.01 give MaxValue 0.02 and MinValue -0.01.
  if (const FeatureRow* size = SizeRow()) {
    xml_.OpenWithId("DiameterCharacteristicDefinition", size_.definition)
        .Open("Tolerance")
        .Element("MaxValue", size->plus_tol)
        .Element("MinValue", -size->minus_tol)
        .Element("DefinedAsLimit", "false")
        .Close()
        .Close();
  }
  if (const FeatureRow* form = FormRow()) {
    xml_.OpenWithId(Name(QifKindOf(results_.feature->kind).form, "CharacteristicDefinition"),
                    form_.definition)
        .Element("ToleranceValue", form->plus_tol)
        .Close();
  }
}

void QifDocument::WriteResults() {
  // A results set of one: this run.
  xml_.Open("Results").OpenList("MeasurementResultsSet", 1);
  xml_.OpenWithId("MeasurementResults", results_id_);
  WriteAttributes();
  xml_.Element("ThisResultsInstanceQPId", results_.run.id);
  WriteMeasuredFeatures();
  if (!results_.points.empty()) {
    xml_.OpenList("MeasuredPointSets", 1);
    // count is the number of points, not the number of coordinates.
    xml_.Open("MeasuredPointSet", {{"id", fmt::format_int(point_set_id_).str()},
                                   {"count", fmt::format_int(results_.points.size()).str()}});
    // The points are flattened to x, y, z, x, y, z and so on, so Numbers writes them as one list.
    std::vector<double> coordinates;
    coordinates.reserve(results_.points.size() * 3);
    for (const Point3& point : results_.points) {
      coordinates.insert(coordinates.end(), point.begin(), point.end());
    }
    xml_.Numbers("Points", coordinates.data(), coordinates.size());
    xml_.Element("Compensated", "true");
    xml_.Close().Close();
  }
  WriteMeasuredCharacteristics();
  // The run's status is PASS only when every characteristic passes.
  xml_.Open("InspectionStatus")
      .Element("InspectionStatusEnum", StatusText(RunPasses(results_)))
      .Close();
  // Closes MeasurementResults and MeasurementResultsSet; InspectionTraceability follows inside
  // Results.
  xml_.Close().Close();
  xml_.Open("InspectionTraceability");
  // The run id serves as QPId, results instance id and report number alike.
  xml_.Element("ReportNumber", results_.run.id);
  xml_.Element("InspectionEnd", results_.run.time);
  xml_.Close();
  xml_.Close();
}

// The run's identification that QIF has no element of its own for.
void QifDocument::WriteAttributes() {
  const RunInfo& run = results_.run;
  // Seven string attributes; std::size keeps the list's count in step with them.
  const std::pair<std::string_view, std::string_view> attributes[] = {
      {"Kind", RunKindName(results_.kind)},
      {"Agent", run.agent},
      {"KenvarVersion", run.version},
      {"PartProgram", run.part},
      {"OperatorId", run.operator_id},
      {"WorkingPlane", run.plane},
      {"Machine", run.machine}};
  xml_.OpenList("Attributes", std::size(attributes));
  for (const auto& [name, value] : attributes) xml_.NamedValue("AttributeStr", name, value);
  xml_.Close();
}

void QifDocument::WriteMeasuredFeatures() {
  const std::size_t count = targets_.size() + (HasFeature() ? 1 : 0);
  // There is nothing to measure when the run has neither targets nor a feature.
  if (count == 0) return;
  xml_.OpenList("MeasuredFeatures", count);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    // A target's measurement holds only its actual point; its deviation goes to the characteristic
    // measurement.
    xml_.OpenWithId("PointFeatureMeasurement", targets_[i].measurement)
        .Element("FeatureItemId", targets_[i].item)
        .Numbers("Location", results_.pairs[i].actual.data(), 3)
        .Close();
  }
  if (HasFeature()) {
    xml_.OpenWithId(Name(QifKindOf(results_.feature->kind).feature, "FeatureMeasurement"),
                    feature_measurement_id_)
        .Element("FeatureItemId", feature_item_id_);
    WritePlacement(&FeatureRow::actual);
    if (const FeatureRow* size = SizeRow()) xml_.Element("Diameter", size->actual);
    if (const FeatureRow* form = FormRow()) xml_.Element("Form", form->deviation);
    xml_.Close();
  }
  xml_.Close();
}

void QifDocument::WriteMeasuredCharacteristics() {
  if (!HasCharacteristics()) return;
  const std::size_t count =
      targets_.size() + (SizeRow() != nullptr ? 1 : 0) + (FormRow() != nullptr ? 1 : 0);
  xml_.Open("MeasuredCharacteristics").OpenList("CharacteristicMeasurements", count);
  // Each measurement links its characteristic item and the feature measurement it was taken from,
  // and carries the value and the PASS or FAIL of InTolerance.
  const auto measurement = [this](std::string_view element, long id, bool pass, long item,
                                  long feature, double value) {
    xml_.OpenWithId(element, id)
        .Open("Status")
        .Element("CharacteristicStatusEnum", StatusText(pass))
        .Close()
        .Element("CharacteristicItemId", item)
        .OpenList("FeatureMeasurementIds", 1)
        .Element("Id", feature)
        .Close()
        .Element("Value", value)
        .Close();
  };
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const TargetPair& pair = results_.pairs[i];
    const TargetIds& ids = targets_[i];
    measurement("PointProfileCharacteristicMeasurement", ids.characteristic_measurement,
                pair.InTolerance(), ids.characteristic_item, ids.measurement, pair.deviation);
  }
  // A diameter's value is the measured size, while a point profile's and a form's values are their
  // deviations.
  if (const FeatureRow* size = SizeRow()) {
    measurement("DiameterCharacteristicMeasurement", size_.measurement, size->InTolerance(),
                size_.item, feature_measurement_id_, size->actual);
  }
  if (const FeatureRow* form = FormRow()) {
    measurement(Name(QifKindOf(results_.feature->kind).form, "CharacteristicMeasurement"),
                form_.measurement, form->InTolerance(), form_.item, feature_measurement_id_,
                form->deviation);
  }
  // Closes CharacteristicMeasurements, then MeasuredCharacteristics.
  xml_.Close().Close();
}

}  // namespace kenvar::results
