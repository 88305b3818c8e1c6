#include "staging/settings_card.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

using B = SettingsBox;
using S = SettingsSwitch;

// How the loader takes a line's value before storing it into the field.
enum class LoadRule { AsWritten, Rounded, WholePart };

// One settings value: its box, its file line, the factor between the box and the
// field (tenths of an hour are 10), how the loader takes the line, and the field
// (stored with its own kind's rounding, halves to even).
struct CardValue {
  SettingsBox box;
  int line;
  double scale;
  LoadRule load;
  void (*store)(PellicorModule&, double);
  double (*field)(const PellicorModule&);
};

// In the order the capture reads the boxes.
constexpr CardValue kCardValues[] = {
    {B::Temp, 24, 10, LoadRule::AsWritten, [](PellicorModule& m, double v) { m.SmallOunces = CSng(v); },
     [](const PellicorModule& m) -> double { return m.SmallOunces; }},
    {B::Ready, 25, 1, LoadRule::WholePart, [](PellicorModule& m, double v) { m.SmallBypass = CInt(v); },
     [](const PellicorModule& m) -> double { return m.SmallBypass; }},
    {B::SanitationHrs, 40, 10, LoadRule::WholePart, [](PellicorModule& m, double v) { m.LargeBypass = CInt(v); },
     [](const PellicorModule& m) -> double { return m.LargeBypass; }},
    {B::IdleHrs, 39, 10, LoadRule::WholePart, [](PellicorModule& m, double v) { m.LargeOunces = CSng(v); },
     [](const PellicorModule& m) -> double { return m.LargeOunces; }},
    {B::IcedTeaHrs, 26, 10, LoadRule::Rounded, [](PellicorModule& m, double v) { m.SmallPulseFirstOn = CLng(v); },
     [](const PellicorModule& m) -> double { return m.SmallPulseFirstOn; }},
    {B::HotTeaMins, 27, 1, LoadRule::WholePart, [](PellicorModule& m, double v) { m.SmallPulseOff = CLng(v); },
     [](const PellicorModule& m) -> double { return m.SmallPulseOff; }},
    {B::IcedCoffeeHrs, 28, 10, LoadRule::WholePart, [](PellicorModule& m, double v) { m.SmallPulseLastOn = CLng(v); },
     [](const PellicorModule& m) -> double { return m.SmallPulseLastOn; }},
    {B::CoffeeHrs, 29, 10, LoadRule::WholePart, [](PellicorModule& m, double v) { m.SmallDripOut = CInt(v); },
     [](const PellicorModule& m) -> double { return m.SmallDripOut; }},
};

constexpr std::string_view kBoxNames[kSettingsBoxes] = {"txtTemp",       "txtReady",      "txtSanitationHrs",
                                                        "txtIdleHrs",    "txtIcedTeaHrs", "txtHotTeaMins",
                                                        "txtIcedCoffeeHrs", "txtCoffeeHrs"};
constexpr std::string_view kSwitchNames[kSettingsSwitches] = {"chkEnableBrewLockout", "chkEnableSanitation",
                                                              "chkEnableNapMode", "chkEnableFreshnessTimer"};

// A check box and the bit it stands for; `second` names SettingsFlags2.
struct SwitchBit {
  SettingsSwitch box;
  bool second;
  std::uint8_t mask;
};
constexpr SwitchBit kSwitchBits[] = {
    {S::BrewLockout, false, kFlagBrewLockout},
    {S::Sanitation, false, kFlagSanitation},
    {S::FreshnessTimer, false, kFlagFreshnessTimer},
    {S::NapMode, true, kFlag2EnergySaver},
};

constexpr int kFlagsLine = 57;
constexpr int kFlags2Line = 60;
constexpr int kLockLine = 67;
constexpr int kMediumFirstLine = 32;
constexpr int kDilutionFirstLine = 41;
constexpr int kSmallGrindLine = 54;
constexpr int kSmallRunOnLine = 55;
constexpr int kMediumRunOnLine = 58;
constexpr int kLargeRunOnLine = 61;

std::uint8_t& flagsByte(PellicorModule& m, bool second) { return second ? m.SettingsFlags2 : m.SettingsFlags; }

// A box's text read as a number; a text that is none is a type mismatch.
double numberOf(const std::string& text) {
  if (!IsNumeric(text)) throw Error(kErrTypeMismatch);
  return Val(text);
}

// A field back into its box in the shortest form: 40 tenths show "4", 5 show "0.5".
std::string boxText(double field, double scale) { return NumText(CSng(field / scale)); }

template <class T>
T& controlOf(Form& f, std::string_view name) {
  auto* c = dynamic_cast<T*>(f.control(name));
  if (!c) throw Error(kErrInvalidProcedureCall, "The settings window has no " + std::string(name));
  return *c;
}

// Shows the flag bytes of line 57 or 60 in the window: check boxes, then captions.
void showFlags(PellicorModule& m, const SettingsWindowView& w, bool second) {
  const std::uint8_t flags = flagsByte(m, second);
  for (const SwitchBit& s : kSwitchBits) {
    if (s.second != second) continue;
    w.check(s.box).setValue((flags & s.mask) != 0 ? 1 : 0);
    // The ads caption stands between brew lockout and sanitation in the window's order.
    if (!second && s.box == S::BrewLockout)
      w.ads->setCaption((flags & kFlagAdsAndServiceNumber) != 0 ? kAdsOnCaption : kAdsOffCaption);
  }
  if (second) w.tankTemp->setCaption((flags & kFlag2TankHeaterOff) != 0 ? kTankOffCaption : kTank140Caption);
}

// A flag byte travels as tenths (a byte of 73 prints 7.3); a tenfold outside a byte
// stops the load with an overflow.
void loadFlags(PellicorModule& m, const SettingsWindowView* w, bool second, double value) {
  flagsByte(m, second) = CByte(value * 10);
  (second ? m.LargeGrindTime : m.MediumGrindTime) = CSng(flagsByte(m, second) / 10.0);
  if (w) showFlags(m, *w, second);
}

// One line into the record and, given one, the window.
void loadLine(PellicorModule& m, const SettingsWindowView* w, int n) {
  const std::string& line = m.InputLine;
  m.FieldText = tagField(line);
  const double value = Val(m.FieldText);

  for (const CardValue& v : kCardValues) {
    if (v.line != n) continue;
    v.store(m, v.load == LoadRule::WholePart ? Fix(value) : value);
    if (w) w->box(v.box).setText(boxText(v.field(m), v.scale));
    return;
  }
  switch (n) {
    case 9:  // the number on file is not used: the card is always 9999
      m.RecipeName = std::string(kConstantsCardName);
      m.RecipeNumber = kConstantsCardNumber;
      break;
    case kMediumFirstLine: {
      const BatchFields f = m.batch(BatchSlot::Medium);
      f.Ounces = 0;
      f.Bypass = 0;
      f.PulseFirstOn = 0;
      f.PulseOff = 0;
      f.PulseLastOn = 0;
      f.DripOut = 0;
      break;
    }
    case kDilutionFirstLine:
      m.FullDilutionOuncesHigh = 0;
      m.FullDilutionOuncesLow = 0;
      m.FullDilutionDelay = 0;
      m.HalfDilutionDelay = 0;
      break;
    case kSmallGrindLine:
      m.SmallGrindTime = kConstantsCardSmallGrindMarker;
      break;
    case kSmallRunOnLine:
      m.SmallRunOn = 0;
      break;
    case kFlagsLine:
      loadFlags(m, w, false, value);
      break;
    case kMediumRunOnLine:
      m.MediumRunOn = 0;
      break;
    case kFlags2Line:
      loadFlags(m, w, true, value);
      break;
    case kLargeRunOnLine:
      m.LargeRunOn = 0;
      break;
    case kLockLine:
      m.LockLetter = Mid(line, 61, 1);
      if (w) w->lock->setValue(m.LockLetter == kLockLetter ? 1 : 0);
      break;
    default:
      break;
  }
}

}  // namespace

std::string_view settingsBoxName(SettingsBox box) { return kBoxNames[static_cast<std::size_t>(box)]; }

std::string_view settingsSwitchName(SettingsSwitch box) { return kSwitchNames[static_cast<std::size_t>(box)]; }

SettingsWindowView settingsWindowView() {
  Form* f = Runtime::get().started() ? Runtime::get().findForm(kSettingsWindowName) : nullptr;
  if (!f) throw Error(kErrInvalidProcedureCall, "The settings window is not known");
  SettingsWindowView w;
  for (std::size_t i = 0; i < kSettingsBoxes; ++i) w.boxes[i] = &controlOf<TextBox>(*f, kBoxNames[i]);
  for (std::size_t i = 0; i < kSettingsSwitches; ++i) w.switches[i] = &controlOf<CheckBox>(*f, kSwitchNames[i]);
  w.lock = &controlOf<CheckBox>(*f, "Check1");
  w.ads = &controlOf<CommandButton>(*f, "cmdAds");
  w.tankTemp = &controlOf<Label>(*f, "lblTankTemp");
  w.enabledByLoad = {&controlOf<CommandButton>(*f, "cmdSave"), &controlOf<CommandButton>(*f, "cmdWrite"),
                     &controlOf<CommandButton>(*f, "cmdPrint")};
  return w;
}

void captureAdditionalSettings(PellicorModule& m, const SettingsWindowView& w) {
  m.RecipeNumber = kConstantsCardNumber;
  m.RecipeName = std::string(kConstantsCardName);
  m.RecipeFileName = "AdditionalSettings.txt";  // a name only: the card is saved as the settings file

  for (const CardValue& v : kCardValues) v.store(m, numberOf(w.box(v.box).Text()) * v.scale);
  // The slots of the card that carry no setting.
  m.MediumOunces = 0;
  m.MediumBypass = 0;
  m.MediumPulseFirstOn = m.LargePulseFirstOn = 0;
  m.MediumPulseOff = m.LargePulseOff = 0;
  m.MediumPulseLastOn = m.LargePulseLastOn = 0;
  m.MediumDripOut = m.LargeDripOut = 0;
  m.SmallGrindTime = kConstantsCardSmallGrindMarker;

  // Only the check-box bits: the ads bit and the tank bit are the buttons' and stay.
  for (const SwitchBit& s : kSwitchBits) {
    std::uint8_t& flags = flagsByte(m, s.second);
    if (w.check(s.box).Value() != 0) {
      flags = static_cast<std::uint8_t>(flags | s.mask);
    } else {
      flags = static_cast<std::uint8_t>(flags & ~s.mask);
    }
  }
  m.SmallRunOn = m.MediumRunOn = m.LargeRunOn = 0;
  m.MediumGrindTime = CSng(m.SettingsFlags / 10.0);
  m.LargeGrindTime = CSng(m.SettingsFlags2 / 10.0);

  w.lock->setValue(m.LockLetter == kLockLetter ? 1 : 0);
}

void openSpecialConstants(FileTable& files, PellicorModule& m, const SettingsWindowView& w,
                          const std::string& path) {
  m.RecipeFileName = "AdditionalSettings";
  std::vector<std::string> lines;
  files.open(1, path, OpenMode::Input);
  try {
    for (int n = 1; n <= kTagFileLines; ++n) lines.push_back(files.lineInput(1));
  } catch (...) {
    files.close(1);
    throw;
  }
  files.close(1);
  // Taken whole into a record of its own first: a line that stops the load stops it
  // before the window shows part of this file over part of what it showed. What the
  // window shows unchanged is written to the card from this file, so a file that the
  // write could not read back is no settings file to show either.
  PellicorModule readBack;
  readTagConstantsLines(lines, readBack, kSettingsTagReader);
  PellicorModule trial;
  for (int n = 1; n <= kTagFileLines; ++n) {
    trial.InputLine = lines[static_cast<std::size_t>(n - 1)];
    loadLine(trial, nullptr, n);
  }
  for (int n = 1; n <= kTagFileLines; ++n) {
    m.InputLine = lines[static_cast<std::size_t>(n - 1)];
    loadLine(m, &w, n);
  }
  for (CommandButton* b : w.enabledByLoad) b->setEnabled(true);
}

void CaptureAdditionalSettings() { captureAdditionalSettings(modPellicor(), settingsWindowView()); }

void OpenSpecialConstants() {
  PellicorModule& m = modPellicor();
  m.RecipeFileName = "AdditionalSettings";
  const SettingsWindowView w = settingsWindowView();
  openSpecialConstants(files(), m, w, AppFile(kSettingsFile));
}

}  // namespace qv
