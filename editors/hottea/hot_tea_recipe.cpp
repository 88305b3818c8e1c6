#include "editors/hottea/hot_tea_recipe.h"

#include "ads/two_batch_ad.h"
#include "editors/dedicated_funnel.h"
#include "editors/hottea/hot_tea_columns.h"
#include "editors/hottea/hot_tea_fields.h"
#include "editors/hottea/hot_tea_write.h"
#include "editors/own_command.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr std::string_view kFileWindow = "frmHotTeaFile";
constexpr std::string_view kDedicatedFunnelFolder = "\\HotTeaDedFunnel\\";

constexpr HalfFullCommand kHotTeaCommands[] = {{"cmdSave", "Save Recipe", 2280, false},
                                              {"cmdDedicated", "Dedicated Funnel", 3120, true},
                                              {"cmdWrite", "Write Recipe", 3960, false},
                                              {"cmdPrint", "Print This Recipe", 4800, false},
                                              {"cmdRetreive", "Existing Recipes", 5640, false},
                                              {"cmdAds", "Ads / Service Number", 6480, true}};

// The Full column's easy-pulse button and this window's own two buttons come after
// the units option.
constexpr std::string_view kHotTeaTabTail[] = {
    "cmdPrint", "cmdWrite", "cmdSave",  "cmdRetreive", "optEnglish", "optMetric", "cmdMediumEasyPulse", "cmdDedicated",
    "cmdAds",   "cmdAssignBrewButton",  "chkBrewA",    "chkBrewB",   "chkBrewC",  "optNoBatch",         "optSmall",
    "optMedium", "Check1"};

// No grinder mode: the toggle only opens or locks the options, and says which.
constexpr BrewButtonBlock kHotTeaBrewButtons{
    .toggleCaption = "Assign To Brew Button",
    .lockedCaption = "Assign To Button",
    .openCaption = "Clear Brew Buttons",
    .toggleLeft = 2280,
    .toggleTop = 6720,
    .toggleWidth = 1455,
    .toggleHeight = 855,
    .frameLeft = 4200,
    .frameTop = 6720,
    .captionTop = 7320,
    .captionLefts = {4200, 5520, 6840},
};

template <class C>
C* fileWindowControl(std::string_view name) {
  return controlOf<C>(kFileWindow, name);
}

}  // namespace

const HalfFullProfile kHotTeaProfile{
    .windowName = FrmHotTeaRecipe::kName,
    .editor = kHotTeaEditorProfile,
    .picture = kHotDrinkPicture,
    .numberMaxLength = 4,
    .numberToolTip = {},
    .clientWidthTwips = 8715,
    .clientHeightTwips = 8415,
    .grid = kHotTeaGrid,
    .half = kHotTeaHalfColumn,
    .full = kHotTeaFullColumn,
    .headTop = 2400,
    .numberCaptionLeft = 6000,
    .promptTop = 1920,
    .statusTop = 7920,
    .progressTop = 8040,
    .commands = kHotTeaCommands,
    .tabOrderAfterColumns = kHotTeaTabTail,
    .brewButtons = kHotTeaBrewButtons,
    .grinder = false,
    .files = &kHotTeaFiles,
    .write = &kHotTeaWrite,
};

FrmHotTeaRecipe& frmHotTeaRecipe() { return form<FrmHotTeaRecipe>(); }

FrmHotTeaRecipe::FrmHotTeaRecipe()
    : FrmTwoBatchRecipe(kHotTeaProfile), cmdDedicated(command("cmdDedicated")), cmdAds(command("cmdAds")) {
  cmdDedicated.onClick = [this] { cmdDedicated_Click(); };
  cmdAds.onClick = [this] { cmdAds_Click(); };
}

// The window enters and leaves dedicated-funnel mode by itself: its own layout says
// which, whatever command another window (or an ad card after Ads) left.
void FrmHotTeaRecipe::cmdDedicated_Click() {
  if (!dedicatedFunnelPressGoesOn(*this)) return;
  if (inDedicatedLayout())
    leaveDedicatedFunnel();
  else
    enterDedicatedFunnel();
}

void FrmHotTeaRecipe::enterDedicatedFunnel() {
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandDedicatedFunnel;
  m.BatchSize = Variant(-1);

  // The file window is prepared for dedicated-funnel files; what fails is skipped.
  createProgramFolder(kDedicatedFunnelFolder);
  orSkip([] {
    if (auto* b = fileWindowControl<CommandButton>("cmdDelete")) b->setEnabled(true);
  });
  orSkip([] {
    if (auto* list = fileWindowControl<FileListBox>("File1")) list->setPath(AppFile(kDedicatedFunnelFolder));
  });

  holdDedicatedLock(Check1);
  changeMark.clear();

  for (Label* l : {&lblNoBatch, &lblBatch, &lblBatchSmall, &lblBatchMedium}) l->setVisible(true);
  // Until the user picks a batch none is selected, also one picked on an earlier
  // visit that Ads left on screen.
  for (OptionButton* o : batchOptions()) {
    o->setValue(false);
    o->setVisible(true);
  }
  optNoBatch.setTabStop(true);
  optEnglish.setVisible(false);
  optMetric.setVisible(false);

  for (BatchColumn* c : columns()) c->hideAll();
  lblPrompt.setVisible(false);
}

void FrmHotTeaRecipe::leaveDedicatedFunnel() {
  PellicorModule& m = modPellicor();
  m.TagCommand = kTagCommandRecipe;
  layOutRecipe();
  changeMark.set();
}

// The ad card's first position; the window keeps its layout and values, and its Save,
// Existing Recipes and Write take its own command back.
void FrmHotTeaRecipe::cmdAds_Click() { openAdEditor(kTwoBatchAdEditor); }

}  // namespace qv
