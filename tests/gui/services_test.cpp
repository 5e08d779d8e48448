// The desktop services: file dialog filters, help addresses, PDF printing,
// text metrics and icons.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/icons.h"
#include "gui/pdf_printer.h"
#include "gui/qt_file_chooser.h"
#include "gui/qt_help_viewer.h"
#include "gui/qt_text_metrics.h"
#include "gui_fixture.h"
#include "platform/help.h"
#include "platform/host_directories.h"
#include "ui/picture.h"
#include "ui/printing.h"
#include "ui/screen.h"

namespace kenvar::gui {
namespace {

// Every test below gets GuiTest's set-up; this class adds nothing to it.
class ServicesTest : public GuiTest {};

TEST_F(ServicesTest, LegacyFiltersBecomeNameFilters) {
  struct Case {
    std::string legacy;
    QStringList filters;
  };
  // A legacy filter alternates description and pattern with '|'. A description that already holds
  // its patterns keeps them, "*.*" becomes "*", and ';' between patterns becomes a space, so
  // "Points|*.csv;*.dxf" gives "Points (*.csv *.dxf)". An empty pattern after '|' gives "()", and
  // a description with no '|' gives no filter at all.
  const std::vector<Case> cases = {
      {"Target files (*.trg)|*.trg|All files (*.*)|*.*", {"Target files (*.trg)", "All files (*)"}},
      {"Target File|*.trg", {"Target File (*.trg)"}},
      {"Points|*.csv;*.dxf", {"Points (*.csv *.dxf)"}},
      {"", {}},
      {"Dangling|", {"Dangling ()"}},
      {"No pattern", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFilters(c.legacy), c.filters) << c.legacy;
}

// The suffix is the first pattern inside the parentheses without its "*.", so "(*.igs *.iges)"
// gives "igs"; a bare "*" gives an empty suffix.
TEST_F(ServicesTest, SavingTakesTheChosenFormatsExtension) {
  EXPECT_EQ(DefaultSuffix("Comma Separated (*.csv)"), "csv");
  EXPECT_EQ(DefaultSuffix("IGES (*.igs *.iges)"), "igs");
  EXPECT_EQ(DefaultSuffix("All files (*)"), "");
}

// A dialog starts where that kind of file was last chosen; the first time
// where the form asks unless that is the host's temporary folder, else the
// samples for target files, else home.
TEST_F(ServicesTest, DialogsStartInTheFolderLastUsedForTheirKind) {
  QTemporaryDir samples;
  QTemporaryDir chosen;
  // The samples folder is where a target-file dialog starts on its first use.
  StartFolders folders(samples.path());
  ui::FileDialogRequest targets;
  // The host's temporary folder counts as no preference, so the target dialog starts in the
  // samples and the save dialog in home.
  targets.init_dir = platform::HostTempDirectory();
  targets.filter = "Target File|*.trg";
  ui::FileDialogRequest output = targets;
  output.save = true;
  output.filter = "Comma Separated|*.csv";
  EXPECT_EQ(folders.For(targets), samples.path());
  EXPECT_EQ(folders.For(output), QDir::homePath());
  // Any other folder the form asks for is taken on first use.
  output.init_dir = FromQString(chosen.path());
  EXPECT_EQ(folders.For(output), chosen.path());
  // Used remembers the chosen file's folder for target files only: the CSV dialog, with no folder
  // asked for, still starts in home.
  folders.Used(targets, chosen.path() + "/ring.trg");
  EXPECT_EQ(folders.For(targets), chosen.path());
  output.init_dir.clear();
  EXPECT_EQ(folders.For(output), QDir::homePath()) << "another kind of file";
}

TEST_F(ServicesTest, HelpOpensTheFileAtItsTopic) {
  std::vector<QUrl> opened;
  // The lambda records each URL it is handed instead of opening it; returning true reports that it
  // opened.
  QtHelpViewer viewer([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  // Topic 12 is added as the "#ctx12" fragment; topic 0 opens the bare file, and an empty file
  // name opens nothing, which leaves two URLs.
  viewer.ShowContext({"/opt/kenvar/QNENU.html", 12, platform::HelpCommand::kHtmlContext, nullptr});
  viewer.ShowContext({"/opt/kenvar/QNENU.html", 0, platform::HelpCommand::kHtmlContext, nullptr});
  viewer.ShowContext({"", 5, platform::HelpCommand::kHtmlContext, nullptr});
  ASSERT_EQ(opened.size(), 2U);
  EXPECT_EQ(opened[0].toString(), "file:///opt/kenvar/QNENU.html#ctx12");
  EXPECT_EQ(opened[1].toString(), "file:///opt/kenvar/QNENU.html");
}

// Without a program that shows HTML the operator is told so, in a box.
TEST_F(ServicesTest, HelpWithoutAViewerSaysSoInAMessageBox) {
  // The opener reports failure, so the viewer shows a modal message box.
  QtHelpViewer viewer([](const QUrl&) { return false; });
  QString told;
  // ShowContext blocks in the box's modal loop; this zero timer fires inside that loop, reads the
  // text and accepts the box so the call returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    told = box->text();
    box->accept();
  });
  viewer.ShowContext({"/opt/kenvar/QNENU.html", 12, platform::HelpCommand::kHtmlContext, nullptr});
  EXPECT_TRUE(told.contains("/opt/kenvar/QNENU.html")) << told.toStdString();
}

TEST_F(ServicesTest, PrintJobsBecomePdfFiles) {
  QTemporaryDir folder;
  // Each finished document becomes a PDF file in this folder.
  PdfPrinter printer(FromQString(folder.path()));
  auto picture = ui::Picture::Create(40, 20);
  printer.SetOrientation(ui::printer_orientation::kLandscape);
  printer.SetScaleMode(ui::ScaleMode::kMillimeters);
  printer.PaintPicture(*picture, 10, 10, 100, 50);
  printer.NewPage();
  // In millimetre mode, ScaleWidth and ScaleHeight give the landscape page's extent in
  // millimetres, so this picture fills the second page.
  printer.PaintPicture(*picture, 0, 0, printer.ScaleWidth(), printer.ScaleHeight());
  printer.EndDoc();
  // Painting after EndDoc belongs to a new document; KillDoc drops it, so only one file is listed
  // and the second numbered file is never written.
  printer.PaintPicture(*picture, 0, 0, 10, 10);
  printer.KillDoc();
  ASSERT_EQ(printer.PrintedFiles().size(), 1U);
  QFile pdf(ToQString(printer.PrintedFiles().front()));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray content = pdf.readAll();
  EXPECT_TRUE(content.startsWith("%PDF"));
  // Two pages: the one before NewPage and the one after it.
  EXPECT_EQ(content.count("/Type /Page") - content.count("/Type /Pages"), 2);
  EXPECT_FALSE(QFile::exists(folder.path() + "/kenvar-print-2.pdf"));  // killed
}

TEST_F(ServicesTest, RealTextMetricsMeasureWhatQtDraws) {
  const ui::Font font{"MS Sans Serif", 8.25, false, false};
  const auto& metrics = ui::Screen().Metrics();
  EXPECT_GT(metrics.TextWidthPixels(font, "WWWW"), metrics.TextWidthPixels(font, "iiii"));
  // A line break does not add to the width: the result is the widest line, here "abcdef".
  EXPECT_EQ(metrics.TextWidthPixels(font, "ab\r\nabcdef"), metrics.TextWidthPixels(font, "abcdef"));
  const int line = metrics.LineHeightPixels(font);
  EXPECT_EQ(metrics.WrappedHeightPixels(font, "short", 400), line);
  // Two 40-character words do not fit together in 200 pixels, so the text wraps to at least two
  // lines.
  EXPECT_GE(
      metrics.WrappedHeightPixels(font, std::string(40, 'w') + " " + std::string(40, 'w'), 200),
      2 * line);
}

TEST_F(ServicesTest, WellKnownKeysShowStyleIcons) {
  for (const char* key : {"Start", "Pause", "Stop", "Step", "StepBack", "Restart", "Record",
                          "Critical", "Exclamation", "Information", "Question"}) {
    EXPECT_FALSE(StandardIcon(key).isNull()) << key;
  }
  EXPECT_TRUE(StandardIcon("Unknown").isNull());
  const auto picture = IconPicture(StandardIcon("Critical"), 32, 32);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    // The top byte of each pixel is read as its alpha. More than 200 of the 1024 pixels being over
    // half opaque means an icon was really drawn.
    for (int x = 0; x < 32; ++x) opaque += (picture->PixelAt(x, y) >> 24) > 128 ? 1 : 0;
  }
  EXPECT_GT(opaque, 200);
}

}  // namespace
}  // namespace kenvar::gui
