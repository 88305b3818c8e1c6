/*
 * Describes the iced-tea editor almost wholly as constant tables, gathered into one profile that
 * the constructor hands to the two-batch base window. The file and write rows it points to live in
 * iced_tea_write.cpp, whose save step comes back to this window through frmTeaRecipe(). The tables
 * have static lifetime, so pointers to them stay valid while a window is open.
 */
#include "editors/icedtea/iced_tea_recipe.h"

#include "editors/icedtea/iced_tea_columns.h"
#include "editors/icedtea/iced_tea_fields.h"
#include "editors/icedtea/iced_tea_write.h"
#include "files/file_window.h"
#include "platform/runtime.h"

namespace qv {

namespace {

// The first string of a row is its lookup key: the constructor asks for "cmdDedicated" by that
// exact spelling, so renaming it here alone breaks the binding.
constexpr HalfFullCommand kIcedTeaCommands[] = {{"cmdSave", "Save Recipe", 2280, false},
                                               {"cmdDedicated", "Dedicated Funnel", 3120, true},
                                               {"cmdWrite", "Write Recipe", 3960, false},
                                               {"cmdPrint", "Print This Recipe", 4800, false},
                                               {"cmdRetreive", "Existing Recipes", 5640, false}};

// After the two columns only the brew-button options take the focus by Tab.
constexpr std::string_view kIcedTeaTabTail[] = {"chkBrewA", "chkBrewB", "chkBrewC"};

// No grinder mode: the toggle only opens or locks the options, and says which.
constexpr BrewButtonBlock kIcedTeaBrewButtons{
    .toggleCaption = "Assign To Brew Button",
    .lockedCaption = "Assign To Button",
    .openCaption = "Clear Brew Buttons",
    .toggleLeft = 2280,
    .toggleTop = 7080,
    .toggleWidth = 1455,
    .toggleHeight = 855,
    .frameLeft = 4200,
    .frameTop = 7080,
    .captionTop = 7680,
    .captionLefts = {4200, 5520, 6840},
};

// The row below stores this function, not the window, so frmIcedTeaFile() runs only when called,
// not while the constants are initialised.
FileWindow& icedTeaFileWindow() { return frmIcedTeaFile(); }

// Entering keeps BatchSize: the batch of the last choice, load or switch of any editor.
const DedicatedFunnelRow kIcedTeaDedicatedFunnel{
    .folder = "\\IcedTeaDedFunnel\\",
    .fileWindow = icedTeaFileWindow,
    .batchSizeOnEntering = std::nullopt,
};

}  // namespace

// Four characters fit the largest number the box's message allows, 1999.
const HalfFullProfile kIcedTeaProfile{
    .windowName = FrmTeaRecipe::kName,
    .editor = kIcedTeaEditorProfile,
    .picture = kColdDrinkPicture,
    .numberMaxLength = 4,
    .numberToolTip = {},
    .clientWidthTwips = 8715,
    .clientHeightTwips = 8775,
    .grid = kIcedTeaGrid,
    .half = kIcedTeaHalfColumn,
    .full = kIcedTeaFullColumn,
    .headTop = 2400,
    .numberCaptionLeft = 6000,
    .promptTop = 1920,
    .promptAlignment = Align::Center,
    .statusTop = 8280,
    .progressTop = 8400,
    .commands = kIcedTeaCommands,
    .tabOrderAfterColumns = kIcedTeaTabTail,
    .brewButtons = kIcedTeaBrewButtons,
    .grinder = false,
    .files = &kIcedTeaFiles,
    .write = &kIcedTeaWrite,
    .dilution = true,
    .onlyBoxesAreTabStops = true,
    .dedicatedFunnel = &kIcedTeaDedicatedFunnel,
};

FrmTeaRecipe& frmTeaRecipe() { return form<FrmTeaRecipe>(); }

// The base is built first, from the profile, so the name lookup runs on an already constructed
// base.
FrmTeaRecipe::FrmTeaRecipe() : FrmTwoBatchRecipe(kIcedTeaProfile), cmdDedicated(command("cmdDedicated")) {}

}  // namespace qv
