/*
 * These names are handed to the object factory, which lower-cases them before lookup, so the case
 * of their spelling does not matter.
 */
#pragma once
// ProgIDs of the classes the agents and the host create by name.

namespace kenvar::host::progid {

// The host objects: common data, the feature library and the report graphics library.
inline constexpr const char* kCommonData = "Ombrel.Ombrel";
inline constexpr const char* kFeatureLibrary = "Zerlin.Zerlin";
inline constexpr const char* kReportGraphics = "Rendol.DLL";

// The two scan agents (target-file and unknown-contour) and the target report started by "AG
// Kenvar.TargetReport".
inline constexpr const char* kVododAzaz = "Kenvar.VododAzaz";
inline constexpr const char* kMeasure = "Ulmaro.Measure";
inline constexpr const char* kTargetReport = "Kenvar.TargetReport";

// One plot server for each kind of scan or fitted shape, and each answers only its own Plot call
// shape.
inline constexpr const char* kPlotTarget = "Grafel.PlotTarget";
inline constexpr const char* kPlotUnknown = "Grafel.PlotUnknown";
inline constexpr const char* kPlotPlane = "Grafel.PlotPlane";
inline constexpr const char* kPlotLine = "Grafel.PlotLine";
inline constexpr const char* kPlotCircle = "Grafel.PlotCircle";
inline constexpr const char* kPlotSphere = "Grafel.PlotSphere";
inline constexpr const char* kPlotCylinder = "Grafel.PlotCylinder";
inline constexpr const char* kPlotCone = "Grafel.PlotCone";
inline constexpr const char* kPlotEllipse = "Grafel.PlotEllipse";

// Companion agents started by "AG " commands.
inline constexpr const char* kMachineDialogs = "Cemtra.Agent";
inline constexpr const char* kOutputTo = "Pontel.OutputTo";
inline constexpr const char* kWrite = "Tabrel.Write";
// Plot agents started by "AG Mirvat..." commands.
inline constexpr const char* kMirvatPlotTarget = "Mirvat.PlotTarget";
inline constexpr const char* kMirvatPlotUnknown = "Mirvat.PlotUnknown";

}  // namespace kenvar::host::progid
