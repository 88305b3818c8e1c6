#pragma once
// Display ads through the staging record: the ad editors copied into `AdName`,
// `AdLine` and the lock, the service-number line of the two-batch ad, and saved ad
// files loaded back into their editor.
#include <string>

namespace qv {

// frmAd1's five screens, name and lock into the staging record.
void CaptureAdScreens();
// frmTwoBatchAd's two lines, service number, name and lock into the staging record.
void CaptureTwoBatchAd();
// The service number as the two-batch ad file and card carry it.
std::string ServiceNumberLine();
// The ad file selected in frmFile's list, into frmAd1 (hides frmFile).
void LoadAdFile();
// The ad file selected in frmTwoBatchFile's list, into frmTwoBatchAd (hides frmTwoBatchFile).
void LoadTwoBatchAdFile();

}  // namespace qv
