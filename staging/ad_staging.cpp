#include "staging/ad_staging.h"

namespace qv {

// Not built yet: the ad editors do not exist.
void CaptureAdScreens() {}
void CaptureTwoBatchAd() {}
std::string ServiceNumberLine() { return {}; }
void LoadAdFile() {}
void LoadTwoBatchAdFile() {}

}  // namespace qv
