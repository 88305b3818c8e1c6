#include "settings/settings_write.h"

#include "settings/additional_settings.h"
#include "settings/constants_card_body.h"
#include "staging/settings_card.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

// The card marks itself by its small grind bytes; no file line carries them.
void putCardMarker(PellicorModule& m) {
  m.SmallGrindHigh = 0;
  m.SmallGrindLow = 123;
}

std::string settingsFile() { return std::string(kSettingsFile); }

bool saveSettings() { return frmAdditionalSettings().cmdSave_Click(); }

}  // namespace

const RecipeWriteSpec kSettingsWrite{
    .window = nullptr,
    .capture = CaptureAdditionalSettings,
    .printTagFile = WriteSettingsTagFile,
    .readTagFile = ReadSettingsTagFile,
    .afterRead = putCardMarker,
    // An unchanged window sends the settings as they were last saved.
    .savedFile = settingsFile,
    .body = ConstantsCardBody,
    // The set temperature's high byte never carries a metric flag.
    .metricFlag = false,
    .numberMessage = "",
    .saveQuestion = "Constants Have Changed, Would You Like To Save Changes?",
    .save = saveSettings,
    // The card is the brewer's constants, whatever batch or ad the file was saved under.
    .fixedCommand = kTagCommandRecipe,
    .missingSavedFile = "No Settings Have Been Saved Yet\rPlease Save The Settings Before Writing",
};

}  // namespace qv
