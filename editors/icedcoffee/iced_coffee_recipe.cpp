#include "editors/icedcoffee/iced_coffee_recipe.h"

#include "ads/ad_editor.h"
#include "ads/two_batch_ad.h"
#include "editors/icedcoffee/iced_coffee_fields.h"
#include "editors/icedcoffee/iced_coffee_write.h"
#include "files/file_window.h"
#include "platform/runtime.h"

namespace qv {

namespace {

constexpr int px(int twips) { return twips / 15; }

constexpr HalfFullCommand kIcedCoffeeCommands[] = {{"cmdSave", "Save Recipe", 2280, false},
                                                  {"cmdDedicated", "Dedicated Funnel", 3120, true},
                                                  {"cmdWrite", "Write Recipe", 3960, false},
                                                  {"cmdPrint", "Print This Recipe", 4800, false},
                                                  {"cmdRetreive", "Existing Recipes", 5640, false},
                                                  {kIcedCoffeeAdsButton, kIcedCoffeeAdsCaption, 6480, true}};

// The toggle swaps the grinder boxes for the brew buttons and back under one caption.
constexpr BrewButtonBlock kIcedCoffeeBrewButtons{
    .toggleCaption = kIcedCoffeeToggleCaption,
    .lockedCaption = {},
    .openCaption = {},
    .toggleLeft = 2160,
    .toggleTop = 7440,
    .toggleWidth = 1695,
    .toggleHeight = 855,
    .frameLeft = 4080,
    .frameTop = 7440,
    .captionTop = 8040,
    .captionLefts = {4260, 5580, 6900},
};

FileWindow& icedCoffeeFileWindow() { return frmIcedCoffeeFile(); }

// Entering leaves no batch chosen (-1) until the user picks one.
const DedicatedFunnelRow kIcedCoffeeDedicatedFunnel{
    .folder = "\\IcedCoffeeDedFunnel\\",
    .fileWindow = icedCoffeeFileWindow,
    .batchSizeOnEntering = -1,
};

}  // namespace

const HalfFullProfile kIcedCoffeeProfile{
    .windowName = FrmIcedCoffeeRecipe::kName,
    .editor = kIcedCoffeeEditorProfile,
    .picture = kColdDrinkPicture,
    .numberMaxLength = kIcedCoffeeIdentity.numberMaxLength,
    .numberToolTip = {},
    .clientWidthTwips = 8715,
    .clientHeightTwips = 9135,
    .grid = kIcedCoffeeGrid,
    .half = kIcedCoffeeHalfColumn,
    .full = kIcedCoffeeFullColumn,
    .headTop = 2040,
    .numberCaptionLeft = 6000,
    .promptTop = 1920,
    .promptAlignment = Align::Center,
    .statusTop = 8640,
    .progressTop = 8760,
    .commands = kIcedCoffeeCommands,
    .tabOrderAfterColumns = kIcedCoffeeTabTail,
    .brewButtons = kIcedCoffeeBrewButtons,
    .grinder = true,
    .files = &kIcedCoffeeFiles,
    .write = &kIcedCoffeeWrite,
    .dilution = true,
    .onlyBoxesAreTabStops = true,
    .dedicatedFunnel = &kIcedCoffeeDedicatedFunnel,
};

FrmIcedCoffeeRecipe& frmIcedCoffeeRecipe() { return form<FrmIcedCoffeeRecipe>(); }

FrmIcedCoffeeRecipe::FrmIcedCoffeeRecipe()
    : FrmTwoBatchRecipe(kIcedCoffeeProfile), cmdDedicated(command("cmdDedicated")), cmdAds(command(kIcedCoffeeAdsButton)) {
  // The editor holds its one recipe from the start: number and name are shown, not typed.
  txtNum.setText(kIcedCoffeeIdentity.numberText);
  txtName.setText(kIcedCoffeeIdentity.name);
  for (TextBox* t : {&txtNum, &txtName}) t->setLocked(true);

  // The grinder's section caption heads its rows, as the other groups do.
  if (Label7) Label7->Move(px(2160), kIcedCoffeeGrid.top(BatchRow::Gate) + 2, px(1860), 18);

  cmdAds.onClick = [this] { cmdAds_Click(); };
}

// The ad card's first position; the window keeps its layout and values, and its Save,
// Existing Recipes and Write take its own command back.
void FrmIcedCoffeeRecipe::cmdAds_Click() { openAdEditor(kTwoBatchAdEditor); }

}  // namespace qv
