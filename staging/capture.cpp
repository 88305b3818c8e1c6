#include "staging/capture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

using R = BatchRole;

// The no-name recipes, numbered 0, are staged in the forms that the number check recognises.
constexpr NoNameRecipe kNoNames[] = {kNoNameLeft, kNoNameRight};

// How the capture in progress reads its boxes; set for the length of one capture.
bool readingLeadingNumbers = false;

struct LeadingNumbers {
  explicit LeadingNumbers(bool on) { readingLeadingNumbers = on; }
  ~LeadingNumbers() { readingLeadingNumbers = false; }
  LeadingNumbers(const LeadingNumbers&) = delete;
  LeadingNumbers& operator=(const LeadingNumbers&) = delete;
};

// A box's text read as a number; a text that is none is a type mismatch, or 0 where
// the editor's boxes are read by their leading number.
double numberOf(const std::string& text) {
  if (readingLeadingNumbers) return Val(text);
  if (!IsNumeric(text)) throw Error(kErrTypeMismatch);
  return Val(text);
}

const BatchBoxes* columnFor(const RecipeWindowView& w, int source) {
  if (source == kNoColumn) return nullptr;
  const BatchBoxes* c = w.columns[static_cast<std::size_t>(source)];
  if (!c) throw Error(kErrInvalidProcedureCall);
  return c;
}

// Minutes times 60 plus seconds.
double timeOf(const BatchBoxes& c, BatchRole minutes, BatchRole seconds) {
  return numberOf(c.text(minutes)) * 60 + numberOf(c.text(seconds));
}

// The brew time an easy pulse carries: the pair's time to the whole second, as a
// reopened recipe shows it. A fraction of a minute that rounds to no time at all is
// no easy pulse (a packed 0 s is a recipe nothing can open). The pair's checks keep
// it within 10:59; text they never saw goes out as the longest time the pair can
// show again rather than as a file that will not open.
std::optional<std::int32_t> easyPulseTime(const BatchBoxes& c) {
  const std::int32_t seconds = CLng(timeOf(c, R::BrewMin, R::BrewSec));
  if (seconds < 1) return std::nullopt;
  return std::min(seconds, kLongestEasyPulseSeconds);
}

float volumeOf(const BatchBoxes* c, BatchRole role) {
  if (!c) return 0;
  const std::string& text = c->text(role);
  return text == kOffText ? 0.0f : CSng(numberOf(text));
}

void captureGateTimes(PellicorModule& m, const RecipeWindowView& w, const SizeSources& sources) {
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, sources[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).GrindTime = c ? CSng(numberOf(c->text(R::Gate))) : 0.0f;
  }
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, sources[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).RunOn = c ? CInt(numberOf(c->text(R::CleanOut))) : std::int16_t{0};
  }
}

void captureBrewButtons(PellicorModule& m, const RecipeWindowView& w, bool noButtonStagesNone) {
  m.SmallGrindTime = kBrewButtonSmallGrindMarker;
  m.MediumGrindTime = kBrewButtonMediumGrindMarker;
  // No button chosen: the large slot keeps what it held, unless the editor stages none.
  if (noButtonStagesNone) m.LargeGrindTime = kBrewButtonNone;
  const float buttons[] = {kBrewButtonA, kBrewButtonB, kBrewButtonC};
  for (std::size_t i = 0; i < 3; ++i)
    if (w.brewButtons[i] && w.brewButtons[i]->Value()) m.LargeGrindTime = buttons[i];
  m.SmallRunOn = 0;
  m.MediumRunOn = 0;
  m.LargeRunOn = 0;
}

bool showsBrewButtons(const RecipeCaptureSpec& spec, const RecipeWindowView& w) {
  switch (spec.grinder) {
    case GrinderCapture::GateTimes:
      return false;
    case GrinderCapture::BrewButtons:
      return true;
    case GrinderCapture::GateUnlessBrewButtons:
      return !columnFor(w, 0)->box(R::Gate).Enabled();
  }
  return false;
}

RecipeWindowView coffeeWindow() { return recipeView(RecipeEditorKind::Coffee); }

RecipeWindowView twoBatchWindow() { return recipeView(RecipeEditorKind::TwoBatch); }

RecipeWindowView hotTeaWindow() { return recipeView(RecipeEditorKind::HotTea); }
RecipeWindowView icedTeaWindow() { return recipeView(RecipeEditorKind::IcedTea); }

RecipeWindowView icedCoffeeWindow() { return recipeView(RecipeEditorKind::IcedCoffee); }

}  // namespace

const RecipeCaptureSpec kCoffeeCapture{
    .window = coffeeWindow,
    .numberPattern = "000",
    .noNames = true,
    .volume = {0, 1, 2},
    .bypass = {0, 1, 2},
    .brew = {0, 1, 2},
    .dilution = false,
    .grinder = GrinderCapture::GateTimes,
};

const RecipeCaptureSpec kTwoBatchCapture{
    .window = twoBatchWindow,
    .numberPattern = "000",
    .noNames = false,
    .volume = {0, 1, kNoColumn},
    .bypass = {0, 1, 1},
    .brew = {0, 1, kNoColumn},
    .dilution = false,
    .grinder = GrinderCapture::GateUnlessBrewButtons,
    .noButtonStagesNone = true,
    .readsLeadingNumbers = true,
};

const RecipeCaptureSpec kHotTeaCapture{
    .window = hotTeaWindow,
    .numberPattern = "000",
    .noNames = false,
    .volume = {0, 1, 1},
    .bypass = {0, 1, 1},
    .brew = {0, 1, kNoColumn},
    .dilution = false,
    .grinder = GrinderCapture::BrewButtons,
    .noButtonStagesNone = true,
    .readsLeadingNumbers = true,
};

// A recipe without a brew button carries none, whatever another editor's recipe
// left in the large grind slot: a tag must not end up on a button nobody chose.
const RecipeCaptureSpec kIcedTeaCapture{
    .window = icedTeaWindow,
    .numberPattern = "0000",
    .noNames = false,
    .volume = {0, 1, kNoColumn},
    .bypass = {kNoColumn, kNoColumn, kNoColumn},
    .brew = {0, 1, kNoColumn},
    .dilution = true,
    .grinder = GrinderCapture::BrewButtons,
    .noButtonStagesNone = true,
    .readsLeadingNumbers = true,
};

const RecipeCaptureSpec kIcedCoffeeCapture{
    .window = icedCoffeeWindow,
    .numberPattern = "000",
    .noNames = false,
    .volume = {0, 1, kNoColumn},
    .bypass = {kNoColumn, kNoColumn, kNoColumn},
    .brew = {0, 1, kNoColumn},
    .dilution = true,
    .grinder = GrinderCapture::GateUnlessBrewButtons,
    .noButtonStagesNone = true,
};

bool capturesBrewButtons(const RecipeCaptureSpec& spec) { return showsBrewButtons(spec, spec.window()); }

void captureRecipe(const RecipeCaptureSpec& spec) {
  PellicorModule& m = modPellicor();
  const RecipeWindowView w = spec.window();

  // Identity and file name.
  m.RecipeNumber = CInt(numberOf(w.number.Text()));
  // The number box alone must hold a number: the editors check it before they capture.
  const LeadingNumbers reading(spec.readsLeadingNumbers);
  m.RecipeName = w.name.Text();
  if (spec.noNames && m.RecipeNumber == 0)
    for (const NoNameRecipe& n : kNoNames)
      if (w.name.Text() == n.box) m.RecipeName = n.staged;
  m.RecipeFileName = Format(Val(w.number.Text()), spec.numberPattern) + " " + Trim(w.name.Text()) + ".txt";

  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.volume[static_cast<std::size_t>(s)]);
    BatchFields f = m.batch(static_cast<BatchSlot>(s));
    f.Ounces = volumeOf(c, R::VolumeOunces);
    f.Liters = volumeOf(c, R::VolumeLiters);
  }
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.bypass[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).Bypass = c ? CInt(numberOf(c->text(R::Bypass))) : std::int16_t{0};
  }

  if (spec.dilution) {
    const BatchBoxes& half = *columnFor(w, 0);
    const BatchBoxes& full = *columnFor(w, 1);
    m.HalfDilutionOunces = CSng(numberOf(half.text(R::DilutionOunces)));
    m.FullDilutionOunces = CSng(numberOf(full.text(R::DilutionOunces)));
    m.HalfDilutionLiters = CSng(numberOf(half.text(R::DilutionLiters)));
    m.FullDilutionLiters = CSng(numberOf(full.text(R::DilutionLiters)));
    m.HalfDilutionDelay = CInt(timeOf(half, R::DilutionDelayMin, R::DilutionDelaySec));
    m.FullDilutionDelay = CInt(timeOf(full, R::DilutionDelayMin, R::DilutionDelaySec));
  }

  // Brew mode: the pulse pairs first, whatever the display boxes show (every
  // first-on, then every off) ...
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.brew[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).PulseFirstOn = c ? CLng(timeOf(*c, R::PulseFirstOnMin, R::PulseFirstOnSec)) : 0;
  }
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.brew[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).PulseOff = c ? CLng(timeOf(*c, R::PulseOffMin, R::PulseOffSec)) : 0;
  }
  // ... then per size: no remaining-on time means pre-infusion, and a shown brew
  // time other than 0 means easy pulse.
  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.brew[static_cast<std::size_t>(s)]);
    BatchFields f = m.batch(static_cast<BatchSlot>(s));
    if (!c) {
      f.PulseLastOn = 0;
      continue;
    }
    f.PulseLastOn = CLng(timeOf(*c, R::PulseLastOnMin, R::PulseLastOnSec));
    if (f.PulseLastOn == 0) {
      f.PulseFirstOn = CLng(timeOf(*c, R::PreOnMin, R::PreOnSec));
      f.PulseOff = CLng(timeOf(*c, R::PreOffMin, R::PreOffSec));
    }
    if (!c->box(R::EasyPulseDisplay).Visible() && numberOf(c->text(R::BrewMin) + c->text(R::BrewSec)) != 0) {
      if (const std::optional<std::int32_t> seconds = easyPulseTime(*c)) {
        const PulseValues easy = packEasyPulse(*seconds);
        f.PulseLastOn = easy.lastOn;
        f.PulseOff = easy.off;
        f.PulseFirstOn = easy.firstOn;
      }
    }
  }

  for (int s = 0; s < 3; ++s) {
    const BatchBoxes* c = columnFor(w, spec.brew[static_cast<std::size_t>(s)]);
    m.batch(static_cast<BatchSlot>(s)).DripOut = c ? CInt(timeOf(*c, R::DripMin, R::DripSec)) : std::int16_t{0};
  }

  if (showsBrewButtons(spec, w))
    captureBrewButtons(m, w, spec.noButtonStagesNone);
  else
    captureGateTimes(m, w, spec.brew);

  // The LOCK box and the options back from the record; their click handlers run.
  w.lock.setValue(m.LockLetter == kLockLetter ? 1 : 0);
  if (m.TagCommand == kTagCommandDedicatedFunnel) {
    // A batch not chosen (-1) or not a number selects none.
    for (std::size_t batch = 0; batch < w.batchOptions.size(); ++batch) {
      if (w.batchOptions[batch] && m.BatchSize.equals(static_cast<double>(batch))) {
        w.batchOptions[batch]->setValue(true);
        break;
      }
    }
  } else if (m.Units == kUnitsMetric) {
    w.metric.setValue(true);
    w.english.setValue(false);
  } else {
    w.metric.setValue(false);
    w.english.setValue(true);
  }
}

void CaptureCoffeeRecipe() { captureRecipe(kCoffeeCapture); }

void CaptureTwoBatchRecipe() { captureRecipe(kTwoBatchCapture); }

void CaptureHotTeaRecipe() { captureRecipe(kHotTeaCapture); }
void CaptureIcedTeaRecipe() { captureRecipe(kIcedTeaCapture); }

void CaptureIcedCoffeeRecipe() { captureRecipe(kIcedCoffeeCapture); }

}  // namespace qv
