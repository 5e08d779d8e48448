/*
 * Gives each user-visible text a named long constant and a name/number table, both expanded from
 * the single list below. It also adds three fixed-order arrays that turn a control's list position
 * into a string number. Within a range the numbers have gaps (there is no 110011, and nothing from
 * 113001 to 113019). They are also not strictly ascending: kStrTargetNotAFile (124292) comes after
 * 124293. Code must therefore not assume the numbers are consecutive or sorted. The feature type
 * notes show the type order differs from the number order (type 4 is 110048, type 5 is 110047), so
 * a type cannot become a string number by adding an offset. Adding a string takes one X line, and
 * both expansions pick it up.
 */
#pragma once
// Every string number the system shows, by name. Include this header for any
// caption, tool tip or message; never write a string number as a literal.
//
// The list is one X-macro so the constants and kAllStringNumbers (used to
// check that every language table is complete) cannot drift apart. The first
// number of each range of a thousand holds that range's "missing string"
// message, which receives the missing number as %0%.

#include <array>
#include <string_view>

// clang-format off
#define KENVAR_STRING_NUMBERS(X)                                                        \
  /* 110000: common captions, settings errors, feature type names */                  \
  X(kStrMissingCommon,                110000)                                          \
  X(kStrSettingsKeyNotOpened,         110001) /* %0% key path */                       \
  X(kStrSettingsKeyLevelNotCreated,   110002) /* %0% key level */                      \
  X(kStrSettingsValueNotWritten,      110003) /* %0% value name */                     \
  X(kStrOkButton,                     110004)                                          \
  X(kStrCancelButton,                 110005)                                          \
  X(kStrYesButton,                    110006)                                          \
  X(kStrNoButton,                     110007)                                          \
  X(kStrHelpButton,                   110008)                                          \
  X(kStrBackButton,                   110009)                                          \
  X(kStrNextButton,                   110010)                                          \
  X(kStrRepeatButton,                 110012)                                          \
  X(kStrCloseButton,                  110013)                                          \
  X(kStrFeatureTypeUndefined,         110042) /* name list entry 1 */                  \
  X(kStrFeatureTypeNone,              110043) /* entry 2 */                            \
  X(kStrFeatureTypePoint,             110044) /* entry 3, type 1 */                    \
  X(kStrFeatureTypePlane,             110045) /* type 2 */                             \
  X(kStrFeatureTypeLine,              110046) /* type 3 */                             \
  X(kStrFeatureTypeCircle,            110047) /* type 5 */                             \
  X(kStrFeatureTypeCircleInside,      110048) /* type 4 */                             \
  X(kStrFeatureTypeCircleOutside,     110049) /* type 6 */                             \
  X(kStrFeatureTypeSphere,            110050) /* type 8 */                             \
  X(kStrFeatureTypeSphereInside,      110051) /* type 7 */                             \
  X(kStrFeatureTypeSphereOutside,     110052) /* type 9 */                             \
  X(kStrFeatureTypeCylinder,          110053) /* type 11 */                            \
  X(kStrFeatureTypeCylinderInside,    110054) /* type 10 */                            \
  X(kStrFeatureTypeCylinderOutside,   110055) /* type 12 */                            \
  X(kStrFeatureTypeCone,              110056) /* type 14 */                            \
  X(kStrFeatureTypeConeInside,        110057) /* type 13 */                            \
  X(kStrFeatureTypeConeOutside,       110058) /* type 15 */                            \
  X(kStrFeatureTypeEllipse,           110059) /* type 17 */                            \
  X(kStrFeatureTypeEllipseInside,     110060) /* type 16 */                            \
  X(kStrFeatureTypeEllipseOutside,    110061) /* type 18 */                            \
  X(kStrFeatureTypeDistance,          110062) /* type 19 */                            \
  X(kStrFeatureTypeWidthInside,       110063) /* type 20 */                            \
  X(kStrFeatureTypeWidthOutside,      110064) /* type 22 */                            \
  X(kStrFeatureTypeWidth,             110065) /* type 21 */                            \
  X(kStrRelationAngle,                110066) /* relation row 5001 */                  \
  X(kStrRelationParallelism,          110067) /* relation row 5002 */                  \
  X(kStrRelationPerpendicularity,     110068) /* relation row 5003 */                  \
  X(kStrFeatureTypeRectangle,         110088) /* entry 31, type 29 */                 \
  X(kStrErrorTitle,                   110089) /* default title of error messages */    \
  X(kStrAbortButton,                  110090)                                          \
  X(kStrRetryButton,                  110091)                                          \
  X(kStrIgnoreButton,                 110092)                                          \
  X(kStrFeatureTypeUnknownScan,       110096) /* entry 32, type 30 */                 \
  X(kStrFeatureTypeFrontLinesInside,  110099) /* type 23 */                            \
  X(kStrFeatureTypeFrontLines,        110100) /* type 24 */                            \
  X(kStrFeatureTypeFrontLinesOutside, 110101) /* type 25 */                            \
  X(kStrFeatureTypeRearLinesInside,   110102) /* type 26 */                            \
  X(kStrFeatureTypeRearLines,         110103) /* type 27 */                            \
  X(kStrFeatureTypeRearLinesOutside,  110104) /* type 28 */                            \
  X(kStrCharClassCritical,            110157) /* characteristic class 0 */             \
  X(kStrCharClassMajor,               110158)                                          \
  X(kStrCharClassNormal,              110159) /* preselected */                        \
  X(kStrCharClassMinor,               110160)                                          \
  X(kStrCharClassIncidental,          110161)                                          \
  /* 113000: scan agents, mode page, motion editor, insert DCC command */              \
  X(kStrMissingAgent,                 113000)                                          \
  X(kStrWizardNotCreated,             113020)                                          \
  X(kStrCommonDataNotCreated,         113021)                                          \
  X(kStrFeatureLibraryNotCreated,     113022)                                          \
  X(kStrInsertDialogNotOpened,        113023)                                          \
  X(kStrMachineCommandFailed,         113024)                                          \
  X(kStrCommandListNotBuilt,          113025)                                          \
  X(kStrCommandListNotBuiltWhy,       113026) /* %0% the library's reason */           \
  X(kStrRecordPrompt,                 113028) /* remote control unit prompt */         \
  X(kStrEndOfCommandList,             113029)                                          \
  X(kStrHelpNotAvailable,             113030)                                          \
  X(kStrToolRestart,                  113031)                                          \
  X(kStrToolStepBack,                 113032)                                          \
  X(kStrToolStart,                    113033)                                          \
  X(kStrToolStep,                     113034)                                          \
  X(kStrToolPause,                    113035)                                          \
  X(kStrToolStop,                     113036)                                          \
  X(kStrToolRecord,                   113037)                                          \
  X(kStrToolInsert,                   113038)                                          \
  X(kStrToolDelete,                   113039)                                          \
  X(kStrToolUndelete,                 113040)                                          \
  X(kStrModePageHeading,              113042)                                          \
  X(kStrModeFrame,                    113043)                                          \
  X(kStrManualMode,                   113044)                                          \
  X(kStrAutomaticMode,                113045)                                          \
  X(kStrManualModeHint,               113046)                                          \
  X(kStrAutomaticModeHint,            113047)                                          \
  X(kStrOperatorPrompt,               113048)                                          \
  X(kStrProbeCompHint,                113049)                                          \
  X(kStrProbeComp,                    113050)                                          \
  X(kStrCommandListHeading,           113075)                                          \
  X(kStrSelectTipButton,              113076)                                          \
  X(kStrInsertButton,                 113077)                                          \
  X(kStrQueryMpButton,                113079)                                          \
  X(kStrDccTypeFrame,                 113080)                                          \
  X(kStrDefinitionFrame,              113082)                                          \
  X(kStrDccTypeTouch,                 113083)                                          \
  X(kStrDccTypeDrive,                 113084)                                          \
  X(kStrDccTypeDriveWithTouch,        113085)                                          \
  X(kStrWaitMove,                     113086)                                          \
  X(kStrIncremental,                  113087)                                          \
  X(kStrQueryMpDrivePrompt,           113088)                                          \
  X(kStrQueryMpTouchPrompt,           113089)                                          \
  X(kStrClearRotaryWithoutWaitMove,   113090)                                          \
  X(kStrInsertDccCaption,             113091)                                          \
  X(kStrUnexpectedRunError,           113092) /* %0% error, %1% state */               \
  X(kStrTouchFailed,                  113102) /* status -91 */                         \
  X(kStrMoveFailed,                   113106) /* status -40 */                         \
  X(kStrCommandListTeachHeading,      113109)                                          \
  /* 118000: select tip dialog */                                                      \
  X(kStrMissingSelectTip,             118000)                                          \
  X(kStrSelectTipCaption,             118005)                                          \
  X(kStrTipNameColumn,                118006)                                          \
  X(kStrTipDescriptionColumn,         118007)                                          \
  X(kStrTipDateTimeColumn,            118008)                                          \
  X(kStrTipMoveIncremental,           118010)                                          \
  X(kStrProbeSetNotFound,             118078)                                          \
  X(kStrGetPositionButton,            118086)                                          \
  X(kStrTipMotionFrame,               118087)                                          \
  X(kStrTipNoMove,                    118088)                                          \
  X(kStrTipMoveBefore,                118089)                                          \
  X(kStrTipMoveSimultaneous,          118090)                                          \
  X(kStrTipMoveFrame,                 118091)                                          \
  X(kStrTipPromptSafePosition,        118092)                                          \
  /* 121000: inspection report */                                                      \
  X(kStrMissingReport,                121000)                                          \
  X(kStrInspectionReportCaption,      121001)                                          \
  X(kStrFeatureName,                  121002)                                          \
  X(kStrFeatureType,                  121003)                                          \
  X(kStrSequenceNumber,               121004)                                          \
  X(kStrIdData,                       121005)                                          \
  X(kStrIncludeColumnHeadings,        121011)                                          \
  X(kStrUnusedTitle,                  121012)                                          \
  X(kStrRemeasureButton,              121014)                                          \
  X(kStrReportOkButton,               121016)                                          \
  X(kStrReportCancelButton,           121017)                                          \
  X(kStrFeatureNameRejected,          121048)                                          \
  X(kStrReportMessageTitle,           121049)                                          \
  X(kStrColumnActual,                 121050)                                          \
  X(kStrColumnNominal,                121051)                                          \
  X(kStrColumnPlusTol,                121052)                                          \
  X(kStrColumnMinusTol,               121053)                                          \
  X(kStrColumnDeviation,              121054)                                          \
  X(kStrColumnOutTol,                 121055)                                          \
  X(kStrColumnBlank,                  121056)                                          \
  X(kStrFeatureNameInUse,             121058) /* %0% feature name */                   \
  X(kStrNoProgramInformationFile,     121059)                                          \
  X(kStrCommandNotAppended,           121060)                                          \
  X(kStrSequenceNotSaved,             121061)                                          \
  X(kStrColumnUpperLimit,             121063)                                          \
  X(kStrColumnLowerLimit,             121064)                                          \
  X(kStrIncludeValues,                121070)                                          \
  X(kStrIncludeGraph,                 121071)                                          \
  X(kStrFormatTab,                    121072)                                          \
  X(kStrNominalsTab,                  121073)                                          \
  X(kStrNominalsHeading,              121074)                                          \
  X(kStrColumnPointNumber,            121075)                                          \
  /* 124000: scan wizards, target scan report, scan plot */                            \
  X(kStrMissingScan,                  124000)                                          \
  X(kStrFormPlotTab,                  124011)                                          \
  X(kStrFormPlotTabTip,               124012)                                          \
  X(kStrIncludeFeatureForm,           124013)                                          \
  X(kStrMagnification,                124014)                                          \
  X(kStrView1,                        124015)                                          \
  X(kStrView2,                        124016)                                          \
  X(kStrView3,                        124017)                                          \
  X(kStrView4,                        124018)                                          \
  X(kStrView5,                        124019)                                          \
  X(kStrView6,                        124020)                                          \
  X(kStrView7,                        124021)                                          \
  X(kStrView8,                        124022)                                          \
  X(kStrUnitInch,                     124034)                                          \
  X(kStrUnitMillimetre,               124035)                                          \
  X(kStrUnitMillimetrePerSecond,      124036)                                          \
  X(kStrUnitInchPerSecond,            124037)                                          \
  X(kStrUnitDegreePerSecond,          124038)                                          \
  X(kStrBestFit,                      124052)                                          \
  X(kStrSendToSummation,              124053)                                          \
  X(kStrClearSummation,               124054)                                          \
  X(kStrPlotPoints,                   124055)                                          \
  X(kStrAdditionalScanParameters,     124056)                                          \
  X(kStrDataOutputFrame,              124057)                                          \
  X(kStrEndPointFrame,                124058)                                          \
  X(kStrStartPointFrame,              124059)                                          \
  X(kStrAutomaticTracking,            124060)                                          \
  X(kStrDepIndAxis,                   124061)                                          \
  X(kStrFeatureFrame,                 124062)                                          \
  X(kStrFileNameLabel,                124063)                                          \
  X(kStrAdjustParameters,             124064)                                          \
  X(kStrDataOutputHeading,            124065)                                          \
  X(kStrIncrement,                    124066)                                          \
  X(kStrNumberOfTargets,              124067)                                          \
  X(kStrOtherDirection,               124068)                                          \
  X(kStrSaveAsButton,                 124069)                                          \
  X(kStrScanDirection,                124070)                                          \
  X(kStrTeachStartPointTip,           124071)                                          \
  X(kStrResetStartPointTip,           124072)                                          \
  X(kStrTeachEndPointTip,             124073)                                          \
  X(kStrResetEndPointTip,             124074)                                          \
  X(kStrUnknownWizardCaption,         124075)                                          \
  X(kStrAdditionalInformation,        124076)                                          \
  X(kStrQDataInformation,             124078)                                          \
  X(kStrQDataPart,                    124079)                                          \
  X(kStrQDataPiece,                   124080)                                          \
  X(kStrQDataR,                       124081)                                          \
  X(kStrDccTab,                       124083)                                          \
  X(kStrScanTab,                      124084)                                          \
  X(kStrFilterTab,                    124085)                                          \
  X(kStrSoftProbeFrame,               124086)                                          \
  X(kStrUseSoftProbe,                 124087)                                          \
  X(kStrThirdAxisData,                124088)                                          \
  X(kStrMoveTolerance,                124089)                                          \
  X(kStrTouchTolerance,               124090)                                          \
  X(kStrAltitude,                     124091)                                          \
  X(kStrBackoff,                      124092)                                          \
  X(kStrClearance,                    124093)                                          \
  X(kStrOverdrive,                    124094)                                          \
  X(kStrProbeSpeed,                   124095)                                          \
  X(kStrTableSpeed,                   124096)                                          \
  X(kStrTouchSpeed,                   124097)                                          \
  X(kStrAdvancedSettings,             124098)                                          \
  X(kStrAdvancedSettingsHeading,      124099)                                          \
  X(kStrAppendData,                   124100)                                          \
  X(kStrFitCircle,                    124101) /* best-fit list position 0 */           \
  X(kStrFitCone,                      124102)                                          \
  X(kStrFitCylinder,                  124103)                                          \
  X(kStrFitEllipse,                   124104)                                          \
  X(kStrFitLine,                      124105)                                          \
  X(kStrFitPlane,                     124106)                                          \
  X(kStrFitSphere,                    124107) /* position 6 */                         \
  X(kStrReadingFile,                  124136) /* followed by a blank and the path */   \
  X(kStrBrowseButton,                 124167)                                          \
  X(kStrWorkingPlane,                 124181)                                          \
  X(kStrPlotFileName,                 124202)                                          \
  X(kStrPlotView,                     124203)                                          \
  X(kStrPlotOutputFrame,              124204)                                          \
  X(kStrPlotToReportWindow,           124205)                                          \
  X(kStrPlotToPrinter,                124206)                                          \
  X(kStrPrintButton,                  124207)                                          \
  X(kStrClearButton,                  124215)                                          \
  X(kStrMoveToleranceTip,             124228)                                          \
  X(kStrTouchToleranceTip,            124229)                                          \
  X(kStrPlotAbortedTitle,             124230)                                          \
  X(kStrPlotAborted,                  124231)                                          \
  X(kStrTargetFileLabel,              124241) /* also the file dialog filter name */   \
  X(kStrTargetWizardCaption,          124242)                                          \
  X(kStrTargetFileHeading,            124243)                                          \
  X(kStrTargetReportCaption,          124254)                                          \
  X(kStrIncludeDeviationPlot,         124255)                                          \
  X(kStrTargetSetupTab,               124256)                                          \
  X(kStrDeviationPlotTab,             124257)                                          \
  X(kStrReportTargetFile,             124258)                                          \
  X(kStrReportActualFile,             124259)                                          \
  X(kStrTolerancesSetButton,          124261)                                          \
  X(kStrDisplayTargetReport,          124263)                                          \
  X(kStrBadTargetFileLine,            124264)                                          \
  X(kStrActualFileUnits,              124265)                                          \
  X(kStrInches,                       124266)                                          \
  X(kStrMillimetres,                  124267)                                          \
  X(kStrTargetWithoutDirection,       124268)                                          \
  X(kStrFileLineError,                124269) /* %0% line number, %1% the error */     \
  X(kStrDccValueTip,                  124271)                                          \
  X(kStrScanPlotCaption,              124277)                                          \
  X(kStrPlotNotDrawn,                 124278)                                          \
  X(kStrActualFileNotReadable,        124279) /* %0% path */                           \
  X(kStrPathHasComma,                 124291) /* %0% the path */                       \
  X(kStrPathHasControlCharacter,      124293) /* %0% the path */                       \
  X(kStrTargetNotAFile,               124292) /* %0% the path */                       \
  X(kStrTargetPathMissing,            124294)                                          \
  X(kStrTargetPathIsFolder,           124295)                                          \
  X(kStrTargetPathNotTargetKind,      124296)                                          \
  X(kStrStepBackPositionUnread,       124301) /* %0% the command */                    \
  X(kStrNoOutputAgent,                124302) /* %0% the format code */
// clang-format on

namespace kenvar::i18n {

// Each entry becomes an inline constexpr long, so every file that includes this header shares a
// single definition. A repeated name fails to compile as a redefinition, but a repeated number
// compiles without complaint. KENVAR_STRING_NUMBERS is defined at file scope, yet the constants
// land in kenvar::i18n, because a macro's expansion takes the scope of the place where it is
// expanded.
#define KENVAR_DEFINE_STRING_NUMBER(name, number) inline constexpr long name = number;
// The expansion happens here, inside the namespace, and the helper macro is undefined right after
// it, so that name does not leak into files that include this header. KENVAR_STRING_NUMBERS itself
// stays defined, so other code can expand the same list again.
KENVAR_STRING_NUMBERS(KENVAR_DEFINE_STRING_NUMBER)
#undef KENVAR_DEFINE_STRING_NUMBER

struct NamedStringNumber {
  // The constant's identifier exactly as written in the list, produced by stringizing in the macro
  // below, for example "kStrOkButton". It views a string literal, so it stays valid for the whole
  // program.
  std::string_view name;
  // Holds the same value as the constant of that name. It is typed long like the constants, so
  // comparing the two needs no conversion.
  long number;
};

// Every string number above, with its name, in the order of the list.
#define KENVAR_NAMED_STRING_NUMBER(name, number) NamedStringNumber{#name, number},
// std::to_array deduces the length from the expansion, so the table's size always equals the
// number of X entries. Each expansion ends in a comma, which a braced list accepts after its last
// element. Element 0 is {"kStrMissingCommon", 110000} and the last is {"kStrNoOutputAgent",
// 124302}. The elements follow list order rather than number order, so 124293 comes before 124292
// here as well. Because the table is constexpr, it can be searched at compile time, for example
// inside a static_assert.
inline constexpr auto kAllStringNumbers =
    std::to_array<NamedStringNumber>({KENVAR_STRING_NUMBERS(KENVAR_NAMED_STRING_NUMBER)});
#undef KENVAR_NAMED_STRING_NUMBER

// The view names of the plot servers' views 1 to 8, in order.
inline constexpr std::array<long, 8> kStrViewNames = {kStrView1, kStrView2, kStrView3, kStrView4,
                                                      kStrView5, kStrView6, kStrView7, kStrView8};

// The best-fit feature list, positions 0 to 6.
inline constexpr std::array<long, 7> kStrFitFeatures = {
    kStrFitCircle, kStrFitCone,  kStrFitCylinder, kStrFitEllipse,
    kStrFitLine,   kStrFitPlane, kStrFitSphere};

// The characteristic class list, entries 0 to 4.
inline constexpr std::array<long, 5> kStrCharacteristicClasses = {
    kStrCharClassCritical, kStrCharClassMajor, kStrCharClassNormal, kStrCharClassMinor,
    kStrCharClassIncidental};

}  // namespace kenvar::i18n
