/*
 * Lays out and runs the Half/Full recipe window from a profile of positions, captions and
 * switches, so that one class serves several editors. The constructor places the controls first,
 * then wires the handlers, collects tab stops, hands the two columns to the shared editor and last
 * builds the write session. Saving, listing and writing pass on to shared helpers when the profile
 * supplies them. The brew-button options and the grinder boxes exclude each other, and whether the
 * options are enabled is the record of which side is open.
 */
#include "editors/twobatch/two_batch_recipe.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editors/recipe_files.h"
#include "editors/twobatch/two_batch_columns.h"
#include "editors/twobatch/two_batch_fields.h"
#include "editors/twobatch/two_batch_write.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

// The window is drawn in twips; 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }
// A title bar and borders around the client area.
constexpr int kFrameWidth = 16;
// The frame sizes and the caption height are pixels already and must not go through px.
constexpr int kFrameHeight = 38;
constexpr int kCaptionHeight = 18;

// All four values are twips, and px drops the remainder: a top of 1968 gives 131, not 131.2.
// Positions that are already pixels, such as those from the grid, go to Move directly.
void place(Control& c, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  c.Move(px(leftTwips), px(topTwips), px(widthTwips), px(heightTwips));
}

// The height is one line; a caller that needs two lines calls setHeight afterwards, since this
// Move would undo an earlier one.
void caption(Label& l, std::string_view text, int leftTwips, int topTwips, int widthTwips) {
  l.setCaption(text);
  l.Move(px(leftTwips), px(topTwips), px(widthTwips), kCaptionHeight);
}

// Grid captions: group headings at the left of the grid, row captions beside the columns.
constexpr int kGroupLeft = 2160;
constexpr int kGroupWidth = 1860;
// The group headings end at 2160 + 1860 = 4020 twips, 60 short of this, so they can widen by 4
// pixels before they touch the row captions.
constexpr int kRowLabelLeft = 4080;
constexpr int kRowLabelWidth = 1500;

}  // namespace

// Name, caption, top in twips, and whether the button starts enabled. The tops are 960 apart and a
// button is 735 high, which leaves 225 between them; the last ends at 6015, above the Easy Pulse
// button at 6240.
constexpr HalfFullCommand kTwoBatchCommands[] = {{"cmdSave", "Save Recipe", 2400, false},
                                                {"cmdWrite", "Write Recipe", 3360, false},
                                                {"cmdPrint", "Print This Recipe", 4320, false},
                                                {"cmdRetreive", "Existing Recipes", 5280, false}};

// These are control names looked up at run time, so a misspelled one is skipped without an error.
// The spelling must match the name the control was made with, as in "cmdRetreive".
constexpr std::string_view kTwoBatchTabTail[] = {
    "cmdPrint", "cmdWrite", "cmdSave",  "cmdRetreive", "optEnglish", "optMetric", "cmdEasyPulse", "cmdAssignBrewButton",
    "chkBrewA", "chkBrewB", "chkBrewC", "optNoBatch",  "optSmall",   "optMedium", "Check1"};

// The empty locked and open captions mean that the toggle keeps its one caption in both states.
constexpr BrewButtonBlock kTwoBatchBrewButtons{
    .toggleCaption = "Assign Brew Buttons / Enter Grinder Info",
    .lockedCaption = {},
    .openCaption = {},
    .toggleLeft = 2160,
    .toggleTop = 6360,
    .toggleWidth = 1695,
    .toggleHeight = 1575,
    .frameLeft = 4080,
    .frameTop = 7080,
    .captionTop = 7680,
    .captionLefts = {4260, 5580, 6900},
};

// The window keeps a reference to its profile, so a profile must outlive the window; this one has
// static storage. Switches not named here, such as dilution and onlyBoxesAreTabStops, keep their
// defaults.
const HalfFullProfile kTwoBatchProfile{
    .windowName = FrmTwoBatchRecipe::kName,
    .editor = kTwoBatchEditorProfile,
    .picture = kHotDrinkPicture,
    .numberMaxLength = 3,
    .numberToolTip = "Enter A Number Between 1 and 999",
    .clientWidthTwips = 8715,
    .clientHeightTwips = 8745,
    .grid = kTwoBatchGrid,
    .half = kTwoBatchHalfColumn,
    .full = kTwoBatchFullColumn,
    .headTop = 2040,
    .numberCaptionLeft = 6120,
    .promptTop = 1968,
    .statusTop = 8280,
    .progressTop = 8400,
    .commands = kTwoBatchCommands,
    .tabOrderAfterColumns = kTwoBatchTabTail,
    .brewButtons = kTwoBatchBrewButtons,
    .grinder = true,
    .files = &kTwoBatchFiles,
    .write = &kTwoBatchWrite,
};

FrmTwoBatchRecipe& frmTwoBatchRecipe() { return form<FrmTwoBatchRecipe>(); }

FrmTwoBatchRecipe::FrmTwoBatchRecipe() : FrmTwoBatchRecipe(kTwoBatchProfile) {}

// The columns are built from the parameter and not from profile_, because profile_ is declared
// after them and is not yet bound at that point.
FrmTwoBatchRecipe::FrmTwoBatchRecipe(const HalfFullProfile& profile)
    : RecipeEditorWindow(std::string(profile.windowName), profile.editor),
      SmallBatch(*this, profile.grid, profile.half),
      MediumBatch(*this, profile.grid, profile.full),
      profile_(profile) {
  // Has to come first: it makes the profile's command buttons and cmdEasyPulse, which the lines
  // below look up by name or test for null.
  layOut();

  // ---- handlers beyond the shared ones
  for (OptionButton* o : brewButtons()) o->onClick = [this, o] { chkBrew_Click(*o); };
  cmdAssignBrewButton.onClick = [this] { cmdAssignBrewButton_Click(); };

  // ---- tab order after the two columns; the shared handlers and the field rows.
  // A column control named here leaves its column's run of stops.
  std::vector<Control*> trailingStops;
  // A name with no control behind it is passed over, so a list may name a button that this profile
  // doesn't make.
  for (std::string_view name : profile_.tabOrderAfterColumns)
    if (Control* c = control(name)) trailingStops.push_back(c);
  // Controls to be hidden for a dedicated-funnel tag; the list is filled in steps and given away
  // in finishDesign.
  std::vector<Control*> dedicatedHidden;
  if (cmdEasyPulse) dedicatedHidden.push_back(cmdEasyPulse);
  // All buttons, check boxes and options lose their stop first, then the named ones get it back.
  // In the reverse order the named ones would lose it too. Text boxes are not touched.
  if (profile_.onlyBoxesAreTabStops) {
    for (Control* c : controls()) {
      const ControlKind k = c->kind();
      if (k == ControlKind::CommandButton || k == ControlKind::CheckBox || k == ControlKind::OptionButton)
        c->setTabStop(false);
    }
    for (Control* c : trailingStops) c->setTabStop(true);
  }
  if (profile_.dedicatedFunnel) {
    // The switch hides the hint line with the recipe's boxes, and so does the
    // activation's layout of a dedicated-funnel tag.
    dedicatedHidden.push_back(&lblPrompt);
    // The switch is stored before its button gets a handler that uses it. A profile with a
    // dedicated funnel must also list "cmdDedicated" among its commands, or command throws here
    // and the window isn't built.
    dedicatedFunnel_ = std::make_unique<DedicatedFunnelSwitch>(*this, *profile_.dedicatedFunnel);
    command("cmdDedicated").onClick = [this] { dedicatedFunnel_->click(); };
  }
  // The columns go in as Half, then Full, the same order as the brew-mode entries. dedicatedHidden
  // is moved from and must not be used after this.
  finishDesign({&SmallBatch, &MediumBatch}, nullptr, nullptr, std::move(dedicatedHidden), trailingStops);
  if (profile_.write)
    writer_ = std::make_unique<WriteSession>(*profile_.write, WriterControls{*this, MSComm1, Timer1, progBar, lblPrompt2});
}

// Positions each control and makes those that depend on a profile switch. Pointers to controls
// that are not made stay null, so other code has to test them.
void FrmTwoBatchRecipe::layOut() {
  // For the coffee profile the width is 8715 / 15 + 16 = 597 pixels and the height 8745 / 15 + 38
  // = 621.
  Move(40, 30, px(profile_.clientWidthTwips) + kFrameWidth, px(profile_.clientHeightTwips) + kFrameHeight);

  // ---- top band: units (or the batch of a dedicated-funnel tag), picture and title, LOCK
  place(Shape1, 60, 60, 1980, 1392);
  place(Shape2, 2100, 60, 4920, 1392);
  place(Shape3, 7080, 60, 1575, 1392);
  // ZOrder(1) sends a control to the back, so the last one sent, Shape1, ends up lowest.
  for (Shape* s : {&Shape3, &Shape2, &Shape1}) s->ZOrder(1);
  place(optEnglish, 240, 360, 1215, 300);
  place(optMetric, 240, 720, 1215, 300);
  struct BatchChoice {
    OptionButton& option;
    Label& label;
    const char* text;
    int top;
  };
  // The heading above its three choices: below them it ran into "Full".
  caption(lblBatch, "Batch Size", 120, 105, 1140);
  // The rows are 330 twips apart, and each label sits 30 below the top of its option to line up
  // with it.
  const BatchChoice choices[] = {{optNoBatch, lblNoBatch, "No Batch", 435},
                                 {optSmall, lblBatchSmall, "Half", 765},
                                 {optMedium, lblBatchMedium, "Full", 1095}};
  for (const BatchChoice& c : choices) {
    place(c.option, 1320, c.top, 300, 300);
    c.option.setTabStop(false);
    caption(c.label, c.text, 120, c.top + 30, 1140);
  }
  Image1.setPicture(std::string(profile_.picture));
  place(Image1, 2520, 120, 3732, 732);
  showHeading(Label3);
  place(Label3, 1920, 960, 4980, 435);
  // Starting at the label's left edge the title crossed the middle box's frame.
  Label3.setAlignment(Align::Center);
  place(Check1, 7680, 360, 300, 300);
  caption(lblLocked, "Lock When Writing", 7140, 780, 1455);
  // Room for a second line where the font runs wider than the box: the band's frame ends below it.
  lblLocked.setHeight(2 * kCaptionHeight);
  lblLocked.setAlignment(Align::Center);

  // ---- number and name, the hint line
  caption(Label1, "Name", 1320, 1590, 780);
  Label1.setAlignment(Align::Right);
  place(txtName, 2160, 1560, 3255, 315);
  txtName.setAlignment(Align::Center);
  caption(Label2, "Number", profile_.numberCaptionLeft, 1590, 1140);
  Label2.setAlignment(Align::Right);
  place(txtNum, 7320, 1560, 1095, 315);
  txtNum.setMaxLength(profile_.numberMaxLength);
  txtNum.setAlignment(Align::Center);
  if (!profile_.numberToolTip.empty()) txtNum.setToolTipText(std::string(profile_.numberToolTip));
  caption(lblPrompt, "", 120, profile_.promptTop, 5412);
  lblPrompt.setAlignment(profile_.promptAlignment);

  // ---- the command column
  for (const HalfFullCommand& c : profile_.commands) {
    // A button that already exists under the name is reused; one is made just where the lookup
    // finds none. The shared left edge and size are fixed below, so a profile sets the top alone.
    auto* b = dynamic_cast<CommandButton*>(control(c.name));
    if (!b) b = &make<CommandButton>(std::string(c.name));
    b->setCaption(c.caption);
    place(*b, 600, c.top, 1215, 735);
    b->setEnabled(c.enabled);
  }
  if (profile_.grinder) {
    // Nothing in the window shows it.
    cmdEasyPulse = &make<CommandButton>("cmdEasyPulse");
    // The button exists but stays invisible; its non-null pointer is what makes the constructor
    // add it to the hidden list.
    cmdEasyPulse->setCaption("Easy Pulse");
    place(*cmdEasyPulse, 600, 6240, 1215, 495);
    cmdEasyPulse->setVisible(false);
  }

  // ---- grid captions
  const int heads[] = {profile_.half.left, profile_.full.left};
  Label* headLabels[] = {&Label4, &Label5};
  const char* headTexts[] = {"Half", "Full"};
  for (int i = 0; i < 2; ++i) {
    headLabels[i]->setCaption(headTexts[i]);
    // The column's left and width are pixels already, while headTop is twips, so just the latter
    // is converted.
    headLabels[i]->Move(heads[i], px(profile_.headTop), profile_.grid.columnWidth, kCaptionHeight);
    headLabels[i]->setAlignment(Align::Center);
  }
  const BatchGridLayout& grid = profile_.grid;
  // grid.top is in pixels; the 2 added to it puts the caption slightly below the row's top edge.
  auto rowCaption = [&grid](Label& l, std::string_view text, BatchRow row) {
    l.setCaption(text);
    l.Move(px(kRowLabelLeft), grid.top(row) + 2, px(kRowLabelWidth), kCaptionHeight);
  };
  auto groupCaption = [&grid](Label& l, std::string_view text, BatchRow row) {
    l.setCaption(text);
    l.Move(px(kGroupLeft), grid.top(row) + 2, px(kGroupWidth), kCaptionHeight);
  };
  groupCaption(Label8, "Standard  Brew Functions", BatchRow::Volume);
  // The bypass row has no heading, so a caption that wraps may use its line.
  Label8.setHeight(2 * kCaptionHeight);
  rowCaption(lblVol, "Brew Volume", BatchRow::Volume);
  // The bypass label is a plain member and exists in each editor, so it is hidden here, while the
  // two dilution labels are made on demand.
  if (profile_.dilution) {
    lblByp.setVisible(false);
    lblDilutionVol = &make<Label>("lblDilutionVol");
    rowCaption(*lblDilutionVol, "Dilution Volume", BatchRow::DilutionVolume);
    lblDilutionDly = &make<Label>("lblDilutionDly");
    rowCaption(*lblDilutionDly, "Dilution Delay", BatchRow::DilutionDelay);
  } else {
    rowCaption(lblByp, "% Bypass", BatchRow::Bypass);
  }
  groupCaption(Label9, "Pulse Brew Functions", BatchRow::PulseFirstOn);
  rowCaption(lblPulsFOn, "First On Time", BatchRow::PulseFirstOn);
  rowCaption(lblPulsOff, "Off Times", BatchRow::PulseOff);
  rowCaption(lblPulsLastOn, "Last On Times", BatchRow::PulseLastOn);
  groupCaption(Label12, "Easy Pulse Functions", BatchRow::Brew);
  rowCaption(Label13, "Total Brew Time", BatchRow::Brew);
  groupCaption(Label10, "PreInfusion Functions", BatchRow::PreOn);
  rowCaption(lblPreFOn, "First On Time", BatchRow::PreOn);
  rowCaption(lblPreOff, "Off Time", BatchRow::PreOff);
  groupCaption(Label11, "Funnel Locks", BatchRow::Drip);
  rowCaption(lblDrip, "Drip Time", BatchRow::Drip);
  if (profile_.grinder) {
    lblGrindGate = &make<Label>("lblGrindGate");
    rowCaption(*lblGrindGate, "Gate Time", BatchRow::Gate);
    lblGrindCln = &make<Label>("lblGrindCln");
    rowCaption(*lblGrindCln, "Clean-Out Time", BatchRow::CleanOut);
    // Under the toggle, which hides it.
    Label7 = &make<Label>("Label7");
    caption(*Label7, "Grinder Functions", 2160, 6390, 1695);
  }

  // ---- grinder values or a brew button
  const BrewButtonBlock& bb = profile_.brewButtons;
  cmdAssignBrewButton.setCaption(bb.toggleCaption);
  place(cmdAssignBrewButton, bb.toggleLeft, bb.toggleTop, bb.toggleWidth, bb.toggleHeight);
  place(Frame1, bb.frameLeft, bb.frameTop, 3735, 495);
  // These lefts count from the frame's edge, the captions' from the window's. Brew A's option has
  // its middle at 4080 + 480 + 150 = 4710, and its 900-wide caption at 4260 + 450 = 4710. Moving
  // the frame therefore means moving captionLefts and captionTop as well.
  const int brewLefts[] = {480, 1800, 3120};
  Label* brewLabels[] = {&lblBrewA, &lblBrewB, &lblBrewC};
  const char* brewTexts[] = {"Brew A", "Brew B", "Brew C"};
  for (std::size_t i = 0; i < 3; ++i) {
    OptionButton& o = *brewButtons()[i];
    o.setContainer(&Frame1);
    place(o, brewLefts[i], 120, 300, 300);
    // The options start closed, so the first click on the toggle opens them.
    o.setEnabled(false);
    caption(*brewLabels[i], brewTexts[i], bb.captionLefts[i], bb.captionTop, 900);
    brewLabels[i]->setAlignment(Align::Center);
  }

  // ---- footer
  caption(lblPrompt2, "", 120, profile_.statusTop, 5175);
  lblPrompt2.setAlignment(Align::Center);
  // The status line ends at 120 + 5175 = 5295 twips, so the bar at 5400 can share the footer with
  // it.
  place(progBar, 5400, profile_.progressTop, 3135, 135);
}

// Throws when the name is unknown or belongs to another kind of control, so callers get a usable
// button and need no null test.
CommandButton& FrmTwoBatchRecipe::command(std::string_view name) {
  auto* b = dynamic_cast<CommandButton*>(control(name));
  if (!b) throw Error(kErrInvalidProcedureCall);
  return *b;
}

// The null entries fill the slots for a large batch and a third column, which this window doesn't
// have. The order of the options and columns carries meaning and must stay.
RecipeWindowView FrmTwoBatchRecipe::recipeWindowView() {
  return RecipeWindowView{txtNum,
                          txtName,
                          Check1,
                          optEnglish,
                          optMetric,
                          {&optNoBatch, &optSmall, &optMedium, nullptr},
                          {&SmallBatch, &MediumBatch, nullptr},
                          {&chkBrewA, &chkBrewB, &chkBrewC}};
}

// ------------------------------------------------------------------ grinder or brew button

// Clearing the other two runs none of their handlers.
void FrmTwoBatchRecipe::chkBrew_Click(OptionButton& chosen) {
  changeMark.set();
  const auto all = brewButtons();
  // A clears B then C; B clears A then C; C clears B then A.
  const std::array<std::array<OptionButton*, 2>, 3> others = {{{all[1], all[2]}, {all[0], all[2]}, {all[1], all[0]}}};
  // Just the row at the chosen button's index is applied: for B, i is 1 and A, then C, are
  // cleared. The chosen button's own value is left as it is.
  for (std::size_t i = 0; i < 3; ++i)
    if (all[i] == &chosen)
      for (OptionButton* o : others[i]) o->setValue(false);
}

// The options are open while they are enabled; in the grinder editor the gate and
// clean-out boxes take turns with them.
void FrmTwoBatchRecipe::cmdAssignBrewButton_Click() {
  // The staged recipe data, shared beyond this window; the closing branch below writes to it.
  PellicorModule& m = modPellicor();
  changeMark.set();
  const BrewButtonBlock& bb = profile_.brewButtons;
  // Collected by role from both columns. A column without a grinder role adds nothing, so in an
  // editor without grinder rows the list is empty and the loops over it do nothing.
  std::vector<TextBox*> grinderBoxes;
  for (BatchRole role : {BatchRole::Gate, BatchRole::CleanOut})
    for (BatchColumn* c : columns())
      if (c->has(role)) grinderBoxes.push_back(&c->box(role));
  // A stands for all three, because the options are enabled and disabled together; enabling one
  // alone would break this test.
  if (chkBrewA.Enabled()) {
    for (OptionButton* o : brewButtons()) o->setEnabled(false);
    if (!bb.lockedCaption.empty()) cmdAssignBrewButton.setCaption(bb.lockedCaption);
    for (OptionButton* o : brewButtons()) o->setValue(false);
    // This field carries the brew button here, whatever its name says. Closing the options resets
    // it, so that no button stays staged once the grinder boxes are open again.
    m.LargeGrindTime = kBrewButtonNone;
    for (TextBox* b : grinderBoxes) b->setEnabled(true);
  } else {
    // The boxes keep their texts, and the brew button staged before stays.
    for (OptionButton* o : brewButtons()) o->setEnabled(true);
    if (!bb.openCaption.empty()) cmdAssignBrewButton.setCaption(bb.openCaption);
    for (TextBox* b : grinderBoxes) b->setEnabled(false);
  }
}

// ------------------------------------------------------------------ commands

bool FrmTwoBatchRecipe::cmdSave_Click() { return profile_.files && saveRecipe(*this, *profile_.files); }

// Gives false without doing anything when the profile has no files, as cmdSave_Click does.
bool FrmTwoBatchRecipe::prepareSave() { return profile_.files && prepareRecipeSave(*this, *profile_.files); }

void FrmTwoBatchRecipe::cmdRetreive_Click() {
  if (profile_.files) showExistingRecipes(*this, *profile_.files);
}

void FrmTwoBatchRecipe::cmdWrite_Click() {
  // The writer exists just when the profile has a write; without one the command does nothing.
  if (writer_) writer_->write();
}

// False covers both a window without a writer and a writer that reports false.
bool FrmTwoBatchRecipe::resumeWriteAfterSave() { return writer_ && writer_->resumeAfterSave(); }

}  // namespace qv
