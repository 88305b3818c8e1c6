#pragma once
// Display ads through the staging record: the ad editors copied into `AdName`,
// `AdLine` and the lock, the service-number line of the two-batch ad, and saved ad
// files loaded back into their editor. One capture and one loader serve both ad
// editors; each editor's differences are the row of data below.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// ---- the ad file as the loaders read it
inline constexpr int kAdFileLines = 22;
inline constexpr int kAdFileTextColumn = 42;  // 16 characters between the bars
inline constexpr int kAdFileLockLine = 22;
inline constexpr int kAdFileLockColumn = 61;
inline constexpr int kAdLineLength = 16;

// The file line that carries AdLine(k): screen s on lines 7 + 3(s - 1) and the next.
constexpr int adFileLineOf(int adLine) { return 7 + 3 * ((adLine - 1) / 2) + (adLine - 1) % 2; }

// One ad line that an editor types into a box.
struct AdSlot {
  std::string_view box;  // "txtAd01"
  int line;              // AdLine(line), 1 to 10
};

// What sets one ad editor apart for the capture and the loader.
struct AdStagingSpec {
  std::string_view editor;      // the window, reached by name: "frmAd1"
  std::string_view fileWindow;  // the file window that saves and lists its ads
  std::string_view folder;      // its ads folder under the program folder: "\KestrumAds\"
  std::span<const AdSlot> lineBoxes;
  bool serviceNumber;  // AdLine(5) is the service number of three boxes
};

extern const AdStagingSpec kAdScreensStaging;   // frmAd1: five screens
extern const AdStagingSpec kTwoBatchAdStaging;  // frmTwoBatchAd: two lines and the service number

// The service-number line in AdLine(5), and the boxes that feed it.
inline constexpr int kServiceNumberAdLine = 5;
inline constexpr std::array<std::string_view, 3> kServiceNumberBoxes = {"txtSvcNumber1", "txtSvcNumber2",
                                                                         "txtSvcNumber3"};
inline constexpr std::array<int, 3> kServiceNumberPartLengths = {3, 3, 4};

// Copies the editor's lines (trimmed, written back, centred), name (centred as typed)
// and LOCK box into the staging record; the editor's change mark ends as it was found.
void captureAd(const AdStagingSpec& spec);

// Loads the ad file selected in `fileWindow`'s list into the editor (created hidden
// when closed) and hides `fileWindow`; false when it loaded nothing. Nothing is opened
// unless that list shows this editor's ads folder and has an entry selected. A selected
// entry that is not an ad of this editor (a list of another folder), or a file that
// is missing, unreadable or shorter than 22 lines, is reported; the editor and the
// record then stay as they were.
bool loadAdFile(const AdStagingSpec& spec, std::string_view fileWindow);

// frmAd1's five screens, name and lock into the staging record.
void CaptureAdScreens();
// frmTwoBatchAd's two lines, service number, name and lock into the staging record.
void CaptureTwoBatchAd();
// The service number as the two-batch ad file and card carry it, from frmTwoBatchAd.
std::string ServiceNumberLine();
// "\\", the three parts joined by "-", "//".
std::string serviceNumberLine(std::string_view first, std::string_view second, std::string_view third);
// The three parts back from a service-number line as a file keeps it: split at its
// "\\", two of its "-" and "//" where that gives three parts that fit their boxes
// (the first such pair of hyphens), else read at the fixed columns 3, 7 and 11.
std::array<std::string, 3> serviceNumberParts(std::string_view line);
// The ad file selected in a file window's list (by default frmFile's), into frmAd1.
bool LoadAdFile(std::string_view fileWindow = "frmFile");
// The ad file selected in a file window's list (by default frmTwoBatchFile's), into frmTwoBatchAd.
bool LoadTwoBatchAdFile(std::string_view fileWindow = "frmTwoBatchFile");

}  // namespace qv
