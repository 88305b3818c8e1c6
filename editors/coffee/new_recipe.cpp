/*
 * Places and captions the coffee editor's controls in the constructor, then hands the columns to
 * finishDesign. The three batch columns are built before the constructor body runs, from
 * kCoffeeGrid and the column specs. The grid captions read the same tables, so a row or column
 * moved there takes its caption along. A write click goes to the window's own write session.
 */
#include "editors/coffee/new_recipe.h"

#include <cstdint>
#include <initializer_list>

#include "editors/coffee/new_recipe_columns.h"
#include "editors/coffee/new_recipe_fields.h"
#include "platform/runtime.h"

namespace qv {

namespace {

// Grid captions: group headings at the left edge, row captions beside the columns.
constexpr int kGroupLeft = 16;
// The headings end at 16 + 168 = 184 and the row captions at 190 + 124 = 314, each 6 pixels short
// of what stands to the right: the row captions at 190 and the small column at 320. Longer texts
// need these widths and the column lefts changed together.
constexpr int kGroupWidth = 168;
constexpr int kRowLabelLeft = 190;
constexpr int kRowLabelWidth = 124;
// The heads are 18 high and end at 200, 8 pixels above the volume row at 208.
constexpr int kHeadsTop = 182;

void caption(Label& l, std::string_view text, int left, int top, int width, int height = 18) {
  l.setCaption(text);
  l.Move(left, top, width, height);
}

// The 2 pixels center an 18-pixel caption beside a 22-pixel box: the volume row starts at 208, so
// its caption runs from 210 to 228 and its box from 208 to 230.
void rowCaption(Label& l, std::string_view text, BatchRow row) {
  caption(l, text, kRowLabelLeft, kCoffeeGrid.top(row) + 2, kRowLabelWidth);
}

void groupCaption(Label& l, std::string_view text, BatchRow row) {
  caption(l, text, kGroupLeft, kCoffeeGrid.top(row) + 2, kGroupWidth);
}

}  // namespace

FrmNewRecipe& frmNewRecipe() { return form<FrmNewRecipe>(); }

FrmNewRecipe::FrmNewRecipe()
    : RecipeEditorWindow(kName, kCoffeeProfile),
      SmallBatch(*this, kCoffeeGrid, kCoffeeSmallColumn),
      MediumBatch(*this, kCoffeeGrid, kCoffeeMediumColumn),
      LargeBatch(*this, kCoffeeGrid, kCoffeeLargeColumn) {
  Move(40, 30, 880, 640);

  // ---- header: title, picture, LOCK, units
  Label3.Move(16, 8, 310, 32);
  showHeading(Label3);
  Image1.setPicture("QuorvaneRecipeCard");
  Image1.Move(330, 8, 238, 67);
  caption(Label11, "Funnel Locks", 600, 10, 120);
  Check1.Move(600, 32, 20, 20);
  caption(lblLocked, "Lock When Writing", 624, 34, 150);
  optEnglish.Move(16, 50, 90, 20);
  optMetric.Move(110, 50, 90, 20);

  // ---- number and name, the batch of a dedicated-funnel tag
  caption(Label1, "Name", 16, 88, 50);
  txtName.Move(70, 86, 190, 22);
  txtName.setAlignment(Align::Center);
  caption(Label2, "Number", 276, 88, 60);
  txtNum.Move(340, 86, 60, 22);
  txtNum.setAlignment(Align::Center);
  caption(lblBatch, "Batch Size", 430, 88, 80);
  struct BatchChoice {
    OptionButton& option;
    Label& label;
    const char* text;
    int left;
    int width;
  };
  const BatchChoice choices[] = {{optNoBatch, lblNoBatch, "No Batch", 512, 70},
                                 {optSmall, lblBatchSmall, "Small", 606, 50},
                                 {optMedium, lblBatchMedium, "Medium", 680, 60},
                                 {optLarge, lblBatchLarge, "Large", 766, 60}};
  // Option and label are placed and hidden as a pair, so code that shows one must show the other.
  // The label starts 2 pixels after its 20-pixel option: No Batch has its option at 512 and its
  // label from 534 to 604, just before Small at 606.
  for (const BatchChoice& c : choices) {
    c.option.setGroup("batch");
    c.option.Move(c.left, 87, 20, 20);
    c.option.setVisible(false);
    caption(c.label, c.text, c.left + 22, 88, c.width);
    c.label.setVisible(false);
  }

  // ---- commands and the hint line
  struct Command {
    CommandButton& button;
    const char* text;
    int left;
    int width;
  };
  const Command commands[] = {{cmdSave, "Save Recipe", 16, 150},
                              {cmdWrite, "Write Recipe", 174, 150},
                              {cmdPrint, "Print This Recipe", 332, 150},
                              {cmdRetreive, "Existing Recipes", 490, 150},
                              {cmdEasyPulse, "Easy Pulse", 648, 120}};
  for (const Command& c : commands) {
    c.button.setCaption(c.text);
    c.button.Move(c.left, 120, c.width, 28);
  }
  // The button has its place in the row but starts hidden; finishDesign receives it in a list of
  // its own below.
  cmdEasyPulse.setVisible(false);
  caption(lblPrompt, "", 16, 153, 560, 22);

  // ---- grid captions
  const int columnLefts[] = {kCoffeeSmallColumn.left, kCoffeeMediumColumn.left, kCoffeeLargeColumn.left};
  // The three arrays are read with one index, so lefts, labels and texts must keep the same order.
  Label* heads[] = {&Label4, &Label5, &Label6};
  const char* headTexts[] = {"Small", "Medium", "Large"};
  for (int i = 0; i < 3; ++i) {
    caption(*heads[i], headTexts[i], columnLefts[i], kHeadsTop, kCoffeeGrid.columnWidth);
    heads[i]->setAlignment(Align::Center);
  }
  groupCaption(Label8, "Standard  Brew Functions", BatchRow::Volume);
  // The label's present text is passed back in, so this call sets just the position. The wording
  // depends on the units, and the profile's volumeCaptions holds both forms.
  rowCaption(lblVol, lblVol.Caption(), BatchRow::Volume);
  rowCaption(lblByp, "% Bypass", BatchRow::Bypass);
  groupCaption(Label9, "Pulse Brew Functions", BatchRow::PulseFirstOn);
  rowCaption(lblPulsFOn, "First On Time", BatchRow::PulseFirstOn);
  rowCaption(lblPulsOff, "Off Times", BatchRow::PulseOff);
  rowCaption(lblPulsLastOn, "Last On Times", BatchRow::PulseLastOn);
  groupCaption(Label12, "Easy Pulse Functions", BatchRow::Brew);
  rowCaption(Label13, "Total Brew Time", BatchRow::Brew);
  groupCaption(Label10, "PreInfusion Functions", BatchRow::PreOn);
  rowCaption(lblPreFOn, "First On Time", BatchRow::PreOn);
  rowCaption(lblPreOff, "Off Time", BatchRow::PreOff);
  rowCaption(lblDrip, "Drip Time", BatchRow::Drip);
  groupCaption(Label7, "Grinder Functions", BatchRow::Gate);
  rowCaption(lblGrindGate, "Gate Time", BatchRow::Gate);
  rowCaption(lblGrindCln, "Clean-Out Time", BatchRow::CleanOut);

  // ---- footer
  caption(lblPrompt2, "", 16, 570, 400);
  progBar.Move(430, 572, 300, 14);

  // ---- tab order after the columns; handlers, field rows and brew modes
  Control* const trailingStops[] = {&cmdPrint, &cmdWrite,   &cmdSave,   &cmdRetreive, &optEnglish, &optMetric,
                                    &cmdEasyPulse, &optNoBatch, &optSmall, &optMedium,  &optLarge,   &Check1};
  // This comes last, once everything has its place. The columns are listed in the order of the
  // numbers 0, 1 and 2 that the field rows use for small, medium and large; another order here
  // would no longer agree with those rows.
  finishDesign({&SmallBatch, &MediumBatch, &LargeBatch}, &optLarge, &lblBatchLarge, {&cmdEasyPulse}, trailingStops);
}

// ------------------------------------------------------------------ commands

void FrmNewRecipe::cmdWrite_Click() { writer.write(); }

}  // namespace qv
