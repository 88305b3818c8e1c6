#include "staging/recipe_loader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/pellicor.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

using R = BatchRole;

constexpr const char* kLoadTitle = "ZELK   Quorvane System";
constexpr const char* kPickAFile = "Please Select A File To Open";
constexpr const char* kNotARecipe = "This File Cannot Be Opened As A Recipe";

// What the file holds, read and converted before the editor is touched.
struct LoadedBatch {
  float volume = 0;
  std::int16_t bypass = 0;
  std::int32_t firstOn = 0, off = 0, lastOn = 0;
  std::int16_t dripOut = 0;  // seconds
  float grindTime = 0;
  std::int16_t runOn = 0;
};

struct LoadedDilution {
  float half = 0;
  std::uint8_t fullHigh = 0, fullLow = 0;
  std::int16_t fullDelay = 0, halfDelay = 0;  // seconds
};

struct LoadedRecipe {
  std::string name;  // as stored, centred
  LoadedDilution dilution;
  std::int16_t number = 0;
  std::array<LoadedBatch, 3> sizes{};
  float brewButton = 0;
  std::string lock;
  std::string batch;
  std::string units;
  std::string lastLine;
  std::string lastField;
};

// Whole lines from 1; a line the file does not have reads "", which the layout
// check and the line count have already refused.
const std::string& lineOf(const std::vector<std::string>& lines, int n) {
  static const std::string none;
  return n >= 1 && static_cast<std::size_t>(n) <= lines.size() ? lines[static_cast<std::size_t>(n - 1)] : none;
}

bool namesBrewButton(float value) {
  return value == kBrewButtonA || value == kBrewButtonB || value == kBrewButtonC;
}

// The window's own layout says whether it holds a dedicated-funnel tag: its batch
// options show. A command another window left says nothing about it.
bool showsDedicatedLayout(const RecipeWindowView& w) {
  return w.batchOptions[kBatchNone] && w.batchOptions[kBatchNone]->Visible();
}

// Raises Error 6 for a value that does not fit its field, and the not-a-recipe error
// for a line the editor cannot show as an unchanged write would send it from the
// file: easy-pulse lines other than the capture packs, a number below the editor's
// range, a batch in a recipe, a large grind time beside grinder boxes.
LoadedRecipe parse(const RecipeLoaderSpec& spec, const RecipeWindowView& w, const std::vector<std::string>& lines,
                   long length) {
  LoadedRecipe r;
  auto value = [&](int n) {
    r.lastField = tagField(lineOf(lines, n));
    return Val(r.lastField);
  };
  r.name = Mid(lineOf(lines, spec.nameLine), 51, 16);
  r.lastField = Mid(lineOf(lines, spec.numberLine), 51, 6);
  r.number = CInt(Val(r.lastField));
  if (r.number < spec.lowestNumber) throw Error(kErrNotARecipeFile);
  for (std::size_t s = 0; s < spec.sizes.size(); ++s) {
    const RecipeBatchLines& l = spec.sizes[s];
    LoadedBatch& b = r.sizes[s];
    if (l.volume) b.volume = CSng(value(l.volume));
    if (l.bypass) b.bypass = wholeInteger(value(l.bypass));
    if (l.firstOn) b.firstOn = wholeLong(value(l.firstOn));
    if (l.off) b.off = wholeLong(value(l.off));
    if (l.lastOn) b.lastOn = wholeLong(value(l.lastOn));
    // First-on 255 opens the easy-pulse time boxes, and the capture packs their time
    // afresh: any other off and remaining-on values than it packs (a time of 0 among
    // them, which it does not pack at all) would show one brew and send another.
    if (b.firstOn == kEasyPulseMark && !isShowableEasyPulse(PulseValues{b.firstOn, b.off, b.lastOn}))
      throw Error(kErrNotARecipeFile);
    if (l.dripOut) b.dripOut = secondsFromFifths(value(l.dripOut));
  }
  for (std::size_t s = 0; s < spec.sizes.size(); ++s) {
    const RecipeBatchLines& l = spec.sizes[s];
    if (l.grindTime) r.sizes[s].grindTime = CSng(value(l.grindTime));
    if (l.runOn) r.sizes[s].runOn = wholeInteger(value(l.runOn));
  }
  if (spec.dilution.half) {
    const RecipeDilutionLines& l = spec.dilution;
    r.dilution.half = CSng(value(l.half));
    r.dilution.fullHigh = CByte(Fix(value(l.fullHigh)));
    r.dilution.fullLow = CByte(Fix(value(l.fullLow)));
    // High and low byte together are a 16-bit signed number of tag units.
    if (r.dilution.fullHigh >= 128) throw Error(kErrOverflow);
    r.dilution.fullDelay = secondsFromFifths(value(l.fullDelay));
    r.dilution.halfDelay = secondsFromFifths(value(l.halfDelay));
  }
  if (spec.brewButtonLine) {
    r.brewButton = CSng(value(spec.brewButtonLine));
    // Naming no button, the line is the large size's grind time, which an editor
    // with grinder boxes shows nowhere and stages as 0 once edited.
    const bool grinderBoxes = w.columns[0] && w.columns[0]->has(R::Gate);
    if (grinderBoxes && !namesBrewButton(r.brewButton) && r.brewButton != kBrewButtonNone)
      throw Error(kErrNotARecipeFile);
  }
  r.lock = Mid(lineOf(lines, spec.lockLine), 61, 1);
  r.batch = Mid(lineOf(lines, spec.batchLine), 60, 1);
  // A recipe's window shows no batch and stages none once edited, while the file's
  // batch would go out in the command of an unchanged write.
  if (!showsDedicatedLayout(w) &&
      commandWithBatch(batchOnLine(lineOf(lines, spec.batchLine)), kTagCommandRecipe) != kTagCommandRecipe)
    throw Error(kErrNotARecipeFile);
  r.units = fileUnits(lineOf(lines, spec.unitsLine), length, spec.englishUpToBytes);
  const bool older = olderEnglishLayout(length, spec.englishUpToBytes);
  r.lastLine = lineOf(lines, older ? spec.lastLineBeforeUnits : spec.unitsLine);
  return r;
}

// The lines up to the units line; file number 1 is closed again whatever happens.
std::vector<std::string> readLines(const std::string& path, int upTo) {
  FileTable& f = files();
  std::vector<std::string> lines;
  try {
    f.open(1, path, OpenMode::Input);
    while (static_cast<int>(lines.size()) < upTo && !f.eof(1)) lines.push_back(f.lineInput(1));
    f.close(1);
  } catch (...) {
    f.discard(1);
    throw;
  }
  return lines;
}

// s seconds as whole minutes and two-digit seconds.
void showTime(const BatchBoxes& c, R minutes, R seconds, std::int32_t s) {
  c.box(minutes).setText(NumText(Fix(s / 60.0)));
  c.box(seconds).setText(Format(s % 60, "00"));
}

void openPair(const BatchBoxes& c, R minutes, R seconds) {
  for (R role : {minutes, seconds}) {
    c.box(role).setVisible(true);
    c.box(role).setEnabled(true);
  }
}

// The boxes of the mode that the stored times name, open and uncovered; the other
// modes keep the plain-brew layout they were given.
void layOutBrewMode(const BatchBoxes& c, const PulseValues& p) {
  switch (brewModeOf(p)) {
    case BrewMode::EasyPulse:
      openPair(c, R::BrewMin, R::BrewSec);
      c.box(R::EasyPulseDisplay).setVisible(false);
      c.button(R::EasyPulseButton).setVisible(false);
      break;
    case BrewMode::PulseBrew:
      openPair(c, R::PulseFirstOnMin, R::PulseFirstOnSec);
      openPair(c, R::PulseOffMin, R::PulseOffSec);
      openPair(c, R::PulseLastOnMin, R::PulseLastOnSec);
      for (R d : {R::PulseFirstOnDisplay, R::PulseOffDisplay, R::PulseLastOnDisplay}) c.box(d).setVisible(false);
      c.button(R::PulseButton).setVisible(false);
      break;
    case BrewMode::PreInfusion:
      openPair(c, R::PreOnMin, R::PreOnSec);
      openPair(c, R::PreOffMin, R::PreOffSec);
      for (R d : {R::PreOnDisplay, R::PreOffDisplay}) c.box(d).setVisible(false);
      c.button(R::PreButton).setVisible(false);
      break;
    case BrewMode::Plain:
      break;
  }
}

// The times of one size into its boxes; the staged fields as the loader leaves them.
void fillBrewTimes(const BatchBoxes& c, BatchFields staged, const LoadedBatch& b) {
  const PulseValues p{b.firstOn, b.off, b.lastOn};
  staged.PulseFirstOn = b.firstOn;
  staged.PulseOff = b.off;
  staged.PulseLastOn = b.lastOn;
  if (brewModeOf(p) == BrewMode::EasyPulse) {
    const std::int32_t high = (b.off & 15) * 256;
    staged.PulseOff = high;
    staged.PulseLastOn = high + b.lastOn;
    showTime(c, R::BrewMin, R::BrewSec, staged.PulseLastOn);
  } else if (b.lastOn != 0) {
    showTime(c, R::PulseFirstOnMin, R::PulseFirstOnSec, b.firstOn);
    showTime(c, R::PulseOffMin, R::PulseOffSec, b.off);
    showTime(c, R::PulseLastOnMin, R::PulseLastOnSec, b.lastOn);
  } else {
    // Plain brew fills the pre-infusion pairs too, with zeros.
    showTime(c, R::PreOnMin, R::PreOnSec, b.firstOn);
    showTime(c, R::PreOffMin, R::PreOffSec, b.off);
  }
  layOutBrewMode(c, p);
}

std::string litersText(double liters) { return Format(liters, "#.00"); }

void fillVolumes(const BatchBoxes& c, float volume, bool metric) {
  TextBox& ounces = c.box(R::VolumeOunces);
  TextBox& liters = c.box(R::VolumeLiters);
  if (volume == 0) {
    (metric ? liters : ounces).setText(kOffText);
    (metric ? ounces : liters).setText(kOffText);
  } else if (metric) {
    liters.setText(litersText(volume));
    ounces.setText(NumText(RoundHalfEven(static_cast<double>(volume) * 67.62804) / 2));
  } else {
    ounces.setText(NumText(volume));
    liters.setText(litersText(static_cast<double>(volume) * 0.02957));
  }
}

// The grinder section of a recipe that names a brew button or carries grinder values
// for its small and medium sizes: a button is selected with the options open and the
// gate and clean-out boxes locked as they read; grinder values fill those boxes.
void fillGrinderOrBrewButton(const RecipeLoaderSpec& spec, PellicorModule& m, const RecipeWindowView& w,
                             const LoadedRecipe& r) {
  static constexpr std::array<float, 3> kButtons = {kBrewButtonA, kBrewButtonB, kBrewButtonC};
  m.SmallGrindTime = r.sizes[0].grindTime;
  m.SmallRunOn = r.sizes[0].runOn;
  m.MediumGrindTime = r.sizes[1].grindTime;
  m.MediumRunOn = r.sizes[1].runOn;
  m.LargeGrindTime = r.brewButton;
  bool buttonNamed = false;
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    OptionButton* o = w.brewButtons[i];
    if (!o) continue;
    if (r.brewButton == kButtons[i]) {
      buttonNamed = true;
      o->setValue(true);
    } else {
      o->setValue(false);
    }
  }
  for (OptionButton* o : w.brewButtons)
    if (o) o->setEnabled(buttonNamed);
  // An editor without grinder boxes stages the grind values as read, shows them
  // nowhere and carries no clean-out time.
  const bool grinderBoxes = w.columns[0] && w.columns[0]->has(R::Gate);
  for (const BatchBoxes* c : {w.columns[0], w.columns[1]})
    if (c && grinderBoxes)
      for (R role : {R::Gate, R::CleanOut}) c->box(role).setEnabled(!buttonNamed);
  if (buttonNamed || !grinderBoxes) {
    m.SmallRunOn = 0;
    m.MediumRunOn = 0;
  } else {
    const BatchBoxes* cols[] = {w.columns[0], w.columns[1]};
    for (std::size_t s = 0; s < 2; ++s) {
      if (!cols[s] || !cols[s]->has(R::Gate)) continue;
      cols[s]->box(R::Gate).setText(NumText(r.sizes[s].grindTime));
      cols[s]->box(R::CleanOut).setText(NumText(r.sizes[s].runOn));
    }
  }
  m.LargeRunOn = 0;
  const std::string_view caption = buttonNamed ? spec.brewButtonsAssignedCaption : spec.brewButtonsUnassignedCaption;
  if (!caption.empty())
    if (auto* toggle = dynamic_cast<CommandButton*>(w.number.form().control("cmdAssignBrewButton")))
      toggle->setCaption(caption);
}

// s seconds as whole minutes and two-digit seconds.
void showDelay(const BatchBoxes& c, std::int16_t s) {
  c.box(R::DilutionDelayMin).setText(NumText(Fix(s / 60.0)));
  c.box(R::DilutionDelaySec).setText(Format(s % 60, "00"));
}

// The dilution staged and shown in the file's units, its twin box converted; a
// dilution of 0 is no "OFF". Full's tag units are read back as ounces and liters
// alike, the file's units deciding which of the two is meant.
void fillDilution(PellicorModule& m, const RecipeWindowView& w, const LoadedDilution& d, bool metric) {
  const BatchBoxes& half = *w.columns[0];
  const BatchBoxes& full = *w.columns[1];
  m.HalfDilutionOunces = d.half;
  m.HalfDilutionLiters = d.half;
  m.FullDilutionOuncesHigh = d.fullHigh;
  m.FullDilutionLitersHigh = d.fullHigh;
  m.FullDilutionOuncesLow = d.fullLow;
  m.FullDilutionLitersLow = d.fullLow;
  m.FullDilutionOunces = static_cast<float>((d.fullHigh * 256 + d.fullLow) / 10.0);
  m.FullDilutionLiters = m.FullDilutionOunces / 10.0f;
  m.FullDilutionDelay = d.fullDelay;
  m.HalfDilutionDelay = d.halfDelay;
  showDelay(full, d.fullDelay);
  showDelay(half, d.halfDelay);
  auto ouncesOf = [](double liters) { return NumText(RoundHalfEven(liters * 67.62804) / 2); };
  if (metric) {
    half.box(R::DilutionLiters).setText(Format(m.HalfDilutionLiters, "#.00"));
    full.box(R::DilutionLiters).setText(Format(m.FullDilutionLiters, "#.00"));
    half.box(R::DilutionOunces).setText(ouncesOf(m.HalfDilutionLiters));
    full.box(R::DilutionOunces).setText(ouncesOf(m.FullDilutionLiters));
  } else {
    half.box(R::DilutionOunces).setText(NumText(m.HalfDilutionOunces));
    full.box(R::DilutionOunces).setText(NumText(m.FullDilutionOunces));
    half.box(R::DilutionLiters).setText(Format(static_cast<double>(m.HalfDilutionOunces) * 0.02957, "#.00"));
    full.box(R::DilutionLiters).setText(Format(static_cast<double>(m.FullDilutionOunces) * 0.02957, "#.00"));
  }
}

ListBox* listOf(Form& window) { return dynamic_cast<ListBox*>(window.control("List1")); }
FileListBox* fileListOf(Form& window) { return dynamic_cast<FileListBox*>(window.control("File1")); }

// The view is the capture's, which only reads the columns; loading writes them.

}  // namespace

const RecipeLoaderSpec kCoffeeLoader{
    .window = kCoffeeCapture.window,
    .fileWindow = "frmFile",
    .numberPattern = "000",
    .nameLine = 6,
    .numberLine = 9,
    .sizes = {RecipeBatchLines{24, 25, 26, 27, 28, 29, 54, 55}, RecipeBatchLines{32, 33, 34, 35, 36, 37, 57, 58},
              RecipeBatchLines{39, 40, 41, 42, 43, 44, 60, 61}},
    .layoutCheckLine = 60,
    .layoutCheck = "Large Grind Time ",
    .lockLine = 67,
    .batchLine = 83,
    .lastLineBeforeUnits = 86,
    .unitsLine = 88,
    .englishUpToBytes = kOlderCoffeeLayoutBytes,
};

// The two-batch files keep the three-batch layout: the large lines are read past,
// and the large grind line names the brew button.
const RecipeLoaderSpec kTwoBatchLoader{
    .window = kTwoBatchCapture.window,
    .fileWindow = "frmTwoBatchFile",
    .numberPattern = "000",
    .nameLine = 6,
    .numberLine = 9,
    .sizes = {RecipeBatchLines{24, 25, 26, 27, 28, 29, 54, 55}, RecipeBatchLines{32, 33, 34, 35, 36, 37, 57, 58},
              RecipeBatchLines{}},
    .layoutCheckLine = 60,
    .layoutCheck = "Large Grind Time ",
    .lockLine = 67,
    .batchLine = 83,
    .lastLineBeforeUnits = 86,
    .unitsLine = 88,
    .englishUpToBytes = -1,
    .brewButtonLine = 60,
    .batchOptionsOnlyForDedicatedFunnel = true,
};

// The hot-tea files are the two-batch layout with four-digit names; they always
// carry brew-button markers in the grinder lines, which no box shows.
const RecipeLoaderSpec kHotTeaLoader{
    .window = kHotTeaCapture.window,
    .fileWindow = "frmHotTeaFile",
    .numberPattern = "000",
    .nameLine = 6,
    .numberLine = 9,
    .sizes = {RecipeBatchLines{24, 25, 26, 27, 28, 29, 54, 55}, RecipeBatchLines{32, 33, 34, 35, 36, 37, 57, 58},
              RecipeBatchLines{}},
    .layoutCheckLine = 60,
    .layoutCheck = "Large Grind Time ",
    .lockLine = 67,
    .batchLine = 83,
    .lastLineBeforeUnits = 86,
    .unitsLine = 88,
    .englishUpToBytes = -1,
    .brewButtonLine = 60,
    .batchOptionsOnlyForDedicatedFunnel = true,
    .brewButtonsAssignedCaption = "Clear Brew Buttons",
    .brewButtonsUnassignedCaption = "Assign To Button",
    // Numbered 0, a recipe would be saved as a no-name one, into a folder that the
    // editor's Existing Recipes never lists.
    .lowestNumber = 1,
};

// The iced-coffee files: as iced tea's with three-digit names, grinder values or a
// brew button; the toggle's caption never changes.
const RecipeLoaderSpec kIcedCoffeeLoader{
    .window = kIcedCoffeeCapture.window,
    .fileWindow = "frmIcedCoffeeFile",
    .numberPattern = "000",
    .nameLine = 6,
    .numberLine = 9,
    .sizes = {RecipeBatchLines{24, 0, 26, 27, 28, 29, 54, 55}, RecipeBatchLines{32, 0, 34, 35, 36, 37, 57, 58},
              RecipeBatchLines{}},
    .layoutCheckLine = 60,
    .layoutCheck = "Large Grind Time ",
    .lockLine = 67,
    .batchLine = 83,
    .lastLineBeforeUnits = 86,
    .unitsLine = 88,
    .englishUpToBytes = -1,
    .brewButtonLine = 60,
    .batchOptionsOnlyForDedicatedFunnel = true,
    .dilution = {.half = 39, .fullHigh = 41, .fullLow = 42, .fullDelay = 43, .halfDelay = 44},
};

// The iced-tea files: two sizes without bypass, the dilution on lines 39 to 44, the
// brew button on the large grind line, four-digit numbers.
const RecipeLoaderSpec kIcedTeaLoader{
    .window = kIcedTeaCapture.window,
    .fileWindow = "frmIcedTeaFile",
    .numberPattern = "0000",
    .nameLine = 6,
    .numberLine = 9,
    .sizes = {RecipeBatchLines{24, 0, 26, 27, 28, 29, 54, 0}, RecipeBatchLines{32, 0, 34, 35, 36, 37, 57, 0},
              RecipeBatchLines{}},
    .layoutCheckLine = 60,
    .layoutCheck = "Large Grind Time ",
    .lockLine = 67,
    .batchLine = 83,
    .lastLineBeforeUnits = 86,
    .unitsLine = 88,
    .englishUpToBytes = -1,
    .brewButtonLine = 60,
    .batchOptionsOnlyForDedicatedFunnel = true,
    .dilution = {.half = 39, .fullHigh = 41, .fullLow = 42, .fullDelay = 43, .halfDelay = 44},
    .brewButtonsAssignedCaption = "Clear Brew Buttons",
    .brewButtonsUnassignedCaption = "Assign To Button",
};

bool loadRecipe(const RecipeLoaderSpec& spec) {
  PellicorModule& m = modPellicor();
  Form* fileWindow = Runtime::get().findForm(spec.fileWindow);
  ListBox* list = fileWindow ? listOf(*fileWindow) : nullptr;
  FileListBox* fileList = fileWindow ? fileListOf(*fileWindow) : nullptr;
  const bool recipeCommand = m.TagCommand == kTagCommandRecipe || m.TagCommand == kTagCommandDedicatedFunnel;
  // The file behind the picked entry, in the folder the list shows.
  if (!list || !fileList || !recipeCommand || list->ListIndex() < 0 || fileList->ListIndex() < 0) {
    MsgBox(kPickAFile, vbOKOnly, kLoadTitle);
    return false;
  }
  const std::string entry = list->Text();
  const std::string fileName = fileList->List(fileList->ListIndex());
  // By its name on disk: a letter the code page lacks lists as "?".
  const std::string path = fileList->File(fileList->ListIndex()).string();

  const RecipeWindowView w = spec.window();
  LoadedRecipe r;
  try {
    const std::vector<std::string> lines = readLines(path, spec.unitsLine);
    // Measured as the program writes its files, so that a file whose line ends were
    // changed loads in its own units.
    const long length = crLfLength(lines);
    const bool older = olderEnglishLayout(length, spec.englishUpToBytes);
    const int needed = older ? spec.lastLineBeforeUnits : spec.unitsLine;
    if (static_cast<int>(lines.size()) < needed || Left(lineOf(lines, spec.layoutCheckLine),
                                                        Len(spec.layoutCheck)) != spec.layoutCheck)
      throw Error(kErrNotARecipeFile);
    r = parse(spec, w, lines, length);
  } catch (const Error&) {
    MsgBox(std::string(kNotARecipe) + "\r" + fileName, vbOKOnly, kLoadTitle);
    return false;
  }

  const bool dedicatedLayout = showsDedicatedLayout(w);
  m.RecipeFileName = entry;

  // Nothing of the earlier recipe's brew modes stays on screen to be saved or written.
  for (const BatchBoxes* c : w.columns)
    if (c) c->clearBrewModes();

  m.RecipeName = r.name;
  w.name.setText(Trim(r.name));
  m.RecipeNumber = r.number;
  w.number.setText(Format(r.number, spec.numberPattern));

  for (std::size_t s = 0; s < w.columns.size(); ++s) {
    const BatchBoxes* c = w.columns[s];
    if (!c) continue;
    const LoadedBatch& b = r.sizes[s];
    BatchFields staged = m.batch(static_cast<BatchSlot>(s));
    staged.Ounces = b.volume;
    staged.Liters = b.volume;
    staged.Bypass = b.bypass;
    if (c->has(R::Bypass)) c->box(R::Bypass).setText(NumText(b.bypass));
    fillBrewTimes(*c, staged, b);
    staged.DripOut = b.dripOut;
    showTime(*c, R::DripMin, R::DripSec, b.dripOut);
  }
  if (spec.brewButtonLine) {
    fillGrinderOrBrewButton(spec, m, w, r);
  } else {
    for (std::size_t s = 0; s < w.columns.size(); ++s) {
      const BatchBoxes* c = w.columns[s];
      if (!c) continue;
      BatchFields staged = m.batch(static_cast<BatchSlot>(s));
      staged.GrindTime = r.sizes[s].grindTime;
      c->box(R::Gate).setText(NumText(r.sizes[s].grindTime));
      staged.RunOn = r.sizes[s].runOn;
      c->box(R::CleanOut).setText(NumText(r.sizes[s].runOn));
    }
  }

  m.LockLetter = r.lock;
  w.lock.setValue(r.lock == kLockLetter ? 1 : 0);
  m.BatchSize = Variant(r.batch);

  m.Units = r.units;
  m.InputLine = r.lastLine;
  m.FieldText = r.lastField;
  const bool metric = m.Units == kUnitsMetric;
  // The unit options belong to the recipe layout: their click shows the volume boxes
  // and renames the volume row, which a dedicated-funnel tag has neither of. Leaving
  // that layout selects them from Units, as the capture does.
  if (!dedicatedLayout) {
    if (metric) {
      w.metric.setValue(true);
      w.english.setValue(false);
    } else {
      w.english.setValue(true);
      w.metric.setValue(false);
    }
  }

  // After the unit options, which share a group with the batch options in some
  // editors.
  if (!spec.batchOptionsOnlyForDedicatedFunnel || dedicatedLayout) {
    // Only a digit 0 to 3 names a batch; anything else leaves none chosen, not the
    // choice of an earlier recipe.
    const int batch = r.batch.size() == 1 && r.batch[0] >= '0' && r.batch[0] <= '3' ? r.batch[0] - '0' : -1;
    for (std::size_t i = 0; i < w.batchOptions.size(); ++i)
      if (w.batchOptions[i] && static_cast<int>(i) != batch) w.batchOptions[i]->setValue(false);
    if (batch >= 0 && w.batchOptions[static_cast<std::size_t>(batch)])
      w.batchOptions[static_cast<std::size_t>(batch)]->setValue(true);
  }

  for (std::size_t s = 0; s < w.columns.size(); ++s)
    if (w.columns[s]) fillVolumes(*w.columns[s], r.sizes[s].volume, metric);
  if (spec.dilution.half) fillDilution(m, w, r.dilution, metric);

  // A column hidden for the earlier recipe (or by the unit switch above) shows
  // again when this recipe brews it; the dedicated-funnel layout shows no column,
  // also none whose brew modes were cleared above, and no volume box.
  for (std::size_t s = 0; s < w.columns.size(); ++s) {
    const BatchBoxes* c = w.columns[s];
    if (!c) continue;
    if (dedicatedLayout) {
      c->hideAll();
    } else if (c->volumeOff()) {
      c->hide();
    } else {
      c->show();
      const LoadedBatch& b = r.sizes[s];
      layOutBrewMode(*c, PulseValues{b.firstOn, b.off, b.lastOn});
    }
  }

  Form& editor = w.number.form();
  for (const char* command : {"cmdSave", "cmdWrite", "cmdPrint"})
    if (Control* c = editor.control(command)) c->setEnabled(true);
  fileWindow->Hide();
  return true;
}

bool OpenCoffeeRecipe() { return loadRecipe(kCoffeeLoader); }

bool OpenTwoBatchRecipe() { return loadRecipe(kTwoBatchLoader); }

bool OpenHotTeaRecipe() { return loadRecipe(kHotTeaLoader); }
bool OpenIcedCoffeeRecipe() { return loadRecipe(kIcedCoffeeLoader); }
bool OpenIcedTeaRecipe() { return loadRecipe(kIcedTeaLoader); }

}  // namespace qv
