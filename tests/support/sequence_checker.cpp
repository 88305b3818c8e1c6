#include "support/sequence_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "editors/write/writer_link.h"
#include "support/write_questions.h"

namespace qv::test::seq {

namespace {

constexpr int kLocked = 76;
constexpr int kRecipeCommand = 1;
constexpr int kDedicatedCommand = 4;
constexpr int kPosition1 = 5;
constexpr int kPosition2 = 6;
constexpr int kConstantsNumber = 9999;
constexpr const char* kWriterMissing = "Pellicor Not Detected";
constexpr const char* kNotASettingsFile = "This File Cannot Be Opened As Settings";
constexpr char kScreenFix = static_cast<char>(160);
constexpr const char* kRecipeTitle = "ZELK Quorvane System";
constexpr const char* kAdTitle = "ZELK   Quorvane System";
// A write's budget, in ticks of its timer (and passes of its send loop).
constexpr std::int64_t kTickUs = 200'000;
constexpr int kRecipeBudget = 100;
constexpr int kCardBudget = 199;
// A card's send loop gives up after this many frames.
constexpr int kCardPasses = 101;

bool isRefusal(const Event& e) { return e.kind == EventKind::Box && e.text == kWriterStillWriting; }

// Which events happened while a box stayed open: they belong to other writes, not
// to the flow that showed the box.
std::vector<bool> whileBoxesOpen(std::span<const Event> events) {
  std::vector<bool> nested(events.size(), false);
  for (std::size_t i = 0; i < events.size(); ++i)
    for (std::size_t j = i + 1; j <= i + events[i].whileOpen && j < events.size(); ++j) nested[j] = true;
  return nested;
}

// The window's closing question as the step's own action asked it (a resend's
// save-first question, with the same words, may have come while another box was open).
const Event* closingQuestion(std::span<const Event> events, const WindowInfo& info) {
  if (!*info.changedQuestion) return nullptr;
  const std::vector<bool> nested = whileBoxesOpen(events);
  for (std::size_t i = 0; i < events.size(); ++i)
    if (!nested[i] && events[i].kind == EventKind::Box && events[i].text == info.changedQuestion) return &events[i];
  return nullptr;
}

struct LockQuestion {
  const char* text;
  int lock;
  bool secondPosition;  // a card's second position, which asks nothing about saving
};
constexpr LockQuestion kLockQuestions[] = {
    {kRecipeLockOn, kLocked, false},      {kRecipeLockOff, 0, false}, {kFunnelOrCardLockOn, kLocked, false},
    {kFunnelOrCardLockOff, 0, false},     {kCardLockOn, kLocked, true}, {kCardLockOff, 0, true},
};
const LockQuestion* lockQuestion(const std::string& text) {
  for (const LockQuestion& q : kLockQuestions)
    if (text == q.text) return &q;
  return nullptr;
}

// The save-first question of each writer is its closing question.
bool saveQuestion(const std::string& text) {
  for (const WindowInfo& w : windows())
    if (*w.saveFirstQuestion && text == w.saveFirstQuestion) return true;
  return false;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }
std::string fileNameOf(const std::string& path) { return path.substr(path.find('/') + 1); }

// "012 CAFE.txt": the number before the first blank, the name up to ".txt".
std::optional<std::pair<int, std::string>> recipeFileIdentity(const std::string& fileName) {
  const std::size_t blank = fileName.find(' ');
  if (blank == std::string::npos || blank == 0) return std::nullopt;
  const std::string digits = fileName.substr(0, blank);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::string name = fileName.substr(blank + 1);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0) name.resize(name.size() - 4);
  return std::make_pair(std::atoi(digits.c_str()), trimmed(name));
}

int numberShown(const std::string& text) { return std::atoi(trimmed(text).c_str()); }

// The window a file of this folder belongs to.
const WindowInfo* ownerOfFolder(const std::string& folder) {
  for (const WindowInfo& w : windows())
    if (folder == w.numberedFolder || folder == w.noNameFolder || folder == w.dedicatedFolder) return &w;
  return nullptr;
}

bool isWriter(WindowKind k) {
  return k == WindowKind::RecipeEditor || k == WindowKind::AdEditor || k == WindowKind::Settings;
}

std::string quoted(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '|');
  std::replace(text.begin(), text.end(), '\n', '|');
  return "\"" + text + "\"";
}

// The leading number of a box or file field; none reads 0.
double leadingNumber(const std::string& text) {
  const std::string t = trimmed(text);
  return std::strtod(t.c_str(), nullptr);
}

// A volume box in tag units: tenths of an ounce or hundredths of a liter.
int tagUnits(const std::string& box, int scale) {
  if (trimmed(box) == "OFF") return 0;
  return static_cast<int>(std::floor(leadingNumber(box) * scale + 1e-6));
}

// The value after " = " on line `n` (from 1) of a file, by its leading number.
double fileField(const std::vector<std::string>& lines, std::size_t n) {
  if (n > lines.size()) return 0;
  const std::string& line = lines[n - 1];
  const std::size_t eq = line.find(" = ");
  return eq == std::string::npos ? 0 : leadingNumber(line.substr(eq + 3));
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "|") + l;
  return out;
}

// What the saved settings tell a constants-card press to carry: the temperature
// (line 24, in tenths) and ready time (line 25).
struct FileValues {
  int volume;
  bool metric;
  int dripOut;
  int bypass;
};
FileValues settingsFileValues(const std::string& text) {
  const std::vector<std::string> lines = linesOf(text);
  return {static_cast<int>(fileField(lines, 24)), false, 0, static_cast<int>(fileField(lines, 25))};
}

// Only the ad-screens editor's card has a second position, which the card is moved
// on to once the first is written.
bool writesSecondPosition(const std::string& window) { return window == "frmAd1"; }

// A message that stops a press before it sends: any OK box but a time-out, the writer
// missing or the refusal (among them a card's call to put it back at position 1).
bool isStop(const Event& e) {
  return e.kind == EventKind::Box && e.buttons == MsgButtons::OK && e.text.find("Timed Out") == std::string::npos &&
         e.text.find(kWriterMissing) == std::string::npos && !isRefusal(e);
}

const char* windowKindName(WindowKind kind) {
  switch (kind) {
    case WindowKind::RecipeEditor: return "recipe editor";
    case WindowKind::AdEditor: return "ad editor";
    case WindowKind::Settings: return "settings";
    default: return "window";
  }
}

// The reason a press ended, without the action that ended it (groups failures).
std::string causeOf(const std::string& ended) {
  std::string cause = ended.substr(0, ended.find(" by "));
  if (const std::size_t open = cause.find(" ("); open != std::string::npos)
    cause = cause.substr(0, open) + ", " + cause.substr(open + 2);
  std::erase(cause, ')');
  return cause;
}

// Everything the user sees of what the window holds.
bool sameContents(const WindowState& a, const WindowState& b) {
  return a.number == b.number && a.name == b.name && a.dedicated == b.dedicated && a.batch == b.batch &&
         a.lock == b.lock && a.english == b.english && a.ounces == b.ounces && a.liters == b.liters &&
         a.dripMinutes == b.dripMinutes && a.dripSeconds == b.dripSeconds && a.temperature == b.temperature &&
         a.ready == b.ready && a.adLines == b.adLines;
}

// Whether the window's LOCK box stood for `lock` before or after the step.
bool boxShows(const StepView& v, const std::string& window, int lock) {
  for (const Snapshot* s : {&v.before, &v.after}) {
    auto it = s->windows.find(window);
    if (it != s->windows.end() && it->second.lock == lock) return true;
  }
  return false;
}

}  // namespace

const char* Checker::kindName(PressKind kind) {
  switch (kind) {
    case PressKind::Recipe: return "recipe";
    case PressKind::Dedicated: return "dedicated funnel";
    case PressKind::Constants: return "constants card";
    case PressKind::Ad: return "ad card";
  }
  return "?";
}

DecodedFrame decode(const std::string& frame) {
  auto at = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(frame.at(i))); };
  DecodedFrame f{at(1),         at(2) * 256 + at(3), trimmed(frame.substr(4, 16)), at(83), (at(20) & 0x7F) * 256 + at(21),
                 (at(20) & 0x80) != 0, at(22), at(23), {}};
  if (f.command == kPosition1 || f.command == kPosition2)
    for (std::size_t k = 0; k < 5; ++k) {
      std::string line = frame.substr(2 + 16 * k, 16);
      // A screen whose codes sum to 0 has one blank sent as character 160.
      std::replace(line.begin(), line.end(), kScreenFix, ' ');
      f.adLines.push_back(trimmed(line));
    }
  return f;
}

std::string describe(const DecodedFrame& f) {
  std::string text = "command " + std::to_string(f.command);
  const std::string lock = ", lock " + std::to_string(f.lock);
  if (f.command == kPosition1 || f.command == kPosition2) return text + ", lines \"" + joined(f.adLines) + "\"" + lock;
  text += ", recipe " + std::to_string(f.number) + " \"" + f.name + "\"";
  if (f.number == kConstantsNumber)
    return text + ", temperature " + std::to_string(f.volume) + ", ready " + std::to_string(f.bypass) + lock;
  return text + ", volume " + std::to_string(f.volume) + (f.metric ? " metric" : "") + ", drip-out " +
         std::to_string(f.dripOut) + lock;
}

bool showsWriteInProgress(const WindowState& w) {
  const bool words = w.status.find("Successful") == std::string::npos &&
                     (w.status.starts_with("Writing") || w.status.starts_with("Waiting for") ||
                      w.status.starts_with("Trying"));
  return words || (w.bar > 0 && w.bar < w.barFull);
}

bool showsWriteDone(const WindowState& w) {
  const bool words = w.status.find("Successful") != std::string::npos || w.status.starts_with("Reposition Ad Card");
  return words && w.barFull > 0 && w.bar == w.barFull;
}

bool Checker::stoppedByCheck(std::span<const Event> events) { return std::any_of(events.begin(), events.end(), isStop); }

std::vector<Checker::Contents> Checker::contentsShown(const WindowState& st, PressKind kind) {
  std::vector<Contents> out;
  switch (kind) {
    case PressKind::Recipe:
    case PressKind::Dedicated: {
      const double seconds = leadingNumber(st.dripMinutes) * 60 + leadingNumber(st.dripSeconds);
      const int dripOut = static_cast<int>(std::floor(seconds / 5 + 1e-6));
      // The dedicated layout hides the unit options: either units.
      for (bool english : {true, false}) {
        if (kind == PressKind::Recipe && english != st.english) continue;
        Contents c;
        c.volume = english ? tagUnits(st.ounces, 10) : tagUnits(st.liters, 100);
        c.metric = !english;
        c.dripOut = dripOut;
        out.push_back(c);
      }
      break;
    }
    case PressKind::Constants: {
      Contents c;
      c.volume = static_cast<int>(std::lround(leadingNumber(st.temperature) * 10));
      c.bypass = static_cast<int>(leadingNumber(st.ready));
      out.push_back(c);
      break;
    }
    case PressKind::Ad: {
      Contents c;
      for (const std::string& line : st.adLines) c.adLines.push_back(trimmed(line));
      out.push_back(c);
      break;
    }
  }
  return out;
}

void Checker::end(Press& p, const std::string& why) {
  // Whatever ends a press of the window ends its hearing of one timed out before.
  p.hearing = false;
  if (!p.live) return;
  p.live = false;
  p.ended = why;
}

bool Checker::writeGoesOn(const std::string& window, std::int64_t at) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
    return p.window == window && (p.live || (p.hearing && at < p.hearsUntil));
  });
}

void Checker::endPresses(const std::string& window, const std::string& why) {
  for (Press& p : presses_)
    if (p.window == window) end(p, why);
}

std::optional<Violation> Checker::budgetsRunOut(const Snapshot& now) {
  for (Press& p : presses_)
    if (!p.awaitingSave) end(p, "its budget ran out");
  held_.reset();
  return checkWritesOver(now);
}

Checker::Holding Checker::holding(std::int64_t at) {
  if (!held_) return Holding::No;
  if (at >= held_->maybeUntil) {
    held_.reset();
    return Holding::No;
  }
  return at < held_->sureUntil ? Holding::Sure : Holding::Maybe;
}

// What each live press's window shows now may go out with it (a resend after "No
// Write" sends the boxes as they stand).
void Checker::noteShown(const StepView& v) {
  for (Press& p : presses_) {
    if (!p.live) continue;
    for (const Snapshot* s : {&v.before, &v.after}) {
      auto it = s->windows.find(p.window);
      if (it == s->windows.end()) continue;
      for (Contents& c : contentsShown(it->second, p.kind)) p.show(std::move(c));
    }
  }
}

void Checker::beginPress(const StepView& v, std::size_t from, const std::vector<std::string>& written,
                         const std::vector<bool>& nested) {
  const std::string window = v.row.form;
  // The window's own earlier press is over, and it hears no report of one timed out;
  // another window's goes on until a press takes the port.
  for (Press& p : presses_) {
    if (p.window == window) p.hearing = false;
    if (!p.live || p.window != window) continue;
    // The click activates the window first, and the activation may send the
    // continuation whose save was written: that press ends with this action.
    if (p.armed && p.state == WriteState::Fresh) {
      p.endsAfterStep = true;
      continue;
    }
    end(p, "the window's next Write press");
  }
  const WindowInfo& info = *windowInfo(window);
  Press p;
  p.index = presses_.size();
  p.window = window;
  p.label = v.row.label;
  const auto before = v.before.windows.find(window);
  const auto after = v.after.windows.find(window);
  switch (info.kind) {
    case WindowKind::Settings: p.kind = PressKind::Constants; break;
    case WindowKind::AdEditor: p.kind = PressKind::Ad; break;
    default:
      p.kind = before != v.before.windows.end() && before->second.dedicated ? PressKind::Dedicated : PressKind::Recipe;
  }
  // What the window showed at the press (and, after its activation, just after it).
  for (auto it : {before, after}) {
    if (it == v.before.windows.end() || it == v.after.windows.end()) continue;
    p.identities.push_back({numberShown(it->second.number), trimmed(it->second.name)});
    if (it->second.batch >= 0) p.batches.insert(it->second.batch);
    for (Contents& c : contentsShown(it->second, p.kind)) p.show(std::move(c));
  }
  bool refused = false;
  for (std::size_t i = from; i < v.events.size(); ++i) {
    const Event& e = v.events[i];
    if (e.kind != EventKind::Box || nested[i]) continue;
    if (const LockQuestion* q = lockQuestion(e.text)) {
      if (p.lockAsked) continue;
      p.lockAsked = true;
      p.wentOn = e.answer == vbYes && !q->secondPosition;
      if (e.answer != vbYes) {
        refused = true;
      } else if (boxShows(v, window, q->lock)) {
        // A question about another lock than the window's own box confirms nothing here.
        p.lock = q->lock;
      }
    } else if (p.lockAsked && !refused && saveQuestion(e.text)) {
      p.saveAsked = true;
      if (e.answer == vbYes) p.awaitingSave = true;
    }
  }
  if (refused) end(p, "its LOCK question was answered No");
  // The settings save themselves at once.
  if (p.kind == PressKind::Constants && p.awaitingSave)
    for (const std::string& f : written)
      if (folderOf(f) == info.numberedFolder) p.armed = true;
  presses_.push_back(p);
}

// The file window wrote a file: a press waiting for the save of its own recipe (or
// ad) goes on with what was saved.
void Checker::armContinuations(const StepView& v, const std::vector<std::string>& written) {
  for (Press& p : presses_) {
    if (!p.live || !p.awaitingSave || p.armed) continue;
    const WindowInfo& info = *windowInfo(p.window);
    for (const std::string& path : written) {
      const std::string folder = folderOf(path);
      if (p.kind == PressKind::Ad) {
        if (folder == info.numberedFolder) p.armed = true;
        continue;
      }
      if (p.kind == PressKind::Constants || v.row.form != std::string_view(info.fileWindow)) continue;
      const bool rightFolder = p.kind == PressKind::Dedicated
                                   ? folder == info.dedicatedFolder
                                   : folder == info.numberedFolder || folder == info.noNameFolder;
      const auto saved = recipeFileIdentity(fileNameOf(path));
      if (!rightFolder || !saved) continue;
      std::vector<Identity> shown = p.identities;
      if (auto it = v.before.windows.find(p.window); it != v.before.windows.end())
        shown.push_back({numberShown(it->second.number), trimmed(it->second.name)});
      const bool ofThisRecipe = std::any_of(shown.begin(), shown.end(), [&](const Identity& id) {
        return id.number == saved->first && (id.number == 0 || id.name == saved->second);
      });
      if (!ofThisRecipe) continue;
      p.armed = true;
      p.identities.push_back({saved->first, saved->second});
    }
  }
}

void Checker::lockAskedAgain(const StepView& v, const Event& e) {
  const LockQuestion* q = lockQuestion(e.text);
  // Only a write that goes on asks again: a resend or the continuation after a save,
  // which runs as its own window is activated. Another window's continuation that
  // waits for its activation is not asked.
  for (Press& p : presses_) {
    if (!p.live || !(p.retrying || (p.awaitingSave && p.armed && p.window == e.activeForm))) continue;
    p.lockAsked = true;
    if (e.answer != vbYes)
      end(p, "its LOCK question asked again was answered No");
    // The settings window's LOCK box follows the program's one lock letter (its
    // capture ticks it from the letter), so the question it asks again names the
    // lock the box shows by then.
    else if (p.kind == PressKind::Constants || boxShows(v, p.window, q->lock))
      p.lock = q->lock;
  }
}

std::string Checker::refusal(const Press& p, const DecodedFrame& f) const {
  if (!p.live) return "the press is over (" + p.ended + ")";
  if (p.awaitingSave && !p.armed) return "its save-first hand-off has not seen its recipe saved";
  if (p.state == WriteState::Acknowledged) return "sent again after the device acknowledged it, with no \"No Write\"";
  auto identityOk = [&] {
    return std::any_of(p.identities.begin(), p.identities.end(), [&](const Identity& id) {
      return id.number == f.number && (id.number == 0 || id.name == f.name);
    });
  };
  switch (p.kind) {
    case PressKind::Recipe:
    case PressKind::Dedicated: {
      const bool dedicated = p.kind == PressKind::Dedicated;
      if (!dedicated && f.command != kRecipeCommand) return "not the recipe command of a window in its recipe layout";
      if (dedicated && ((f.command & 63) != kDedicatedCommand || !p.batches.count(f.command >> 6)))
        return "not the dedicated-funnel command with the batch of a window in its dedicated layout";
      if (!identityOk()) return "not the recipe the window showed or its file window saved";
      return {};
    }
    case PressKind::Constants:
      if (f.command != kRecipeCommand || f.number != kConstantsNumber) return "not the constants card";
      return {};
    case PressKind::Ad: {
      if (f.command == kPosition1) return {};
      if (f.command != kPosition2) return "not an ad card position";
      auto card = cards_.find(p.window);
      if (!writesSecondPosition(p.window) || card == cards_.end() || !card->second.position1Written)
        return "position 2 without position 1 of this card written";
      // Position 2 alone would leave a corrected first position's old lines on the card.
      const std::vector<std::string>& carried = card->second.position1Lines;
      const auto showsCarried = [&](const Contents& c) {
        for (std::size_t k = 0; k < carried.size(); ++k)
          if ((k < c.adLines.size() ? c.adLines[k] : "") != carried[k]) return false;
        return true;
      };
      if (std::none_of(p.shown.begin(), p.shown.end(), showsCarried))
        return "position 2 while the window shows other lines than position 1 carried";
      return {};
    }
  }
  return "?";
}

std::string Checker::lockDiffers(const Press& p, const DecodedFrame& f) const {
  std::optional<int> lock = p.lock;
  // A card's second position asks nothing while the LOCK box stays as confirmed for
  // its first.
  if (!lock && p.kind == PressKind::Ad && f.command == kPosition2)
    if (auto card = cards_.find(p.window); card != cards_.end()) lock = card->second.lock;
  if (!lock) return "no lock was confirmed for the window's own LOCK box";
  if (*lock == f.lock) return {};
  return "its press confirmed lock " + std::to_string(*lock);
}

std::string Checker::contentsDiffer(const Press& p, const DecodedFrame& f, const StepView& v) const {
  std::vector<Contents> allowed = p.shown;
  // An unchanged settings window goes out as the settings last saved; a recipe window
  // sends its file only while that holds what the window shows.
  const WindowInfo& info = *windowInfo(p.window);
  for (const Snapshot* s : {&v.before, &v.after})
    for (const auto& [path, stamp] : s->files) {
      if (p.kind != PressKind::Constants || folderOf(path) != info.numberedFolder) continue;
      const FileValues values = settingsFileValues(stamp.contents);
      allowed.push_back({values.volume, values.metric, values.dripOut, values.bypass, {}});
    }
  auto matches = [&](const Contents& c) {
    switch (p.kind) {
      case PressKind::Recipe:
      case PressKind::Dedicated:
        // A tenth of an ounce either way: the box is read in single precision.
        return std::abs(c.volume - f.volume) <= 1 && c.metric == f.metric && c.dripOut == f.dripOut;
      case PressKind::Constants: return c.volume == f.volume && c.bypass == f.bypass;
      case PressKind::Ad: {
        const std::size_t first = f.command == kPosition2 ? 5 : 0;
        for (std::size_t k = 0; k < 5; ++k) {
          const std::string shown = first + k < c.adLines.size() ? c.adLines[first + k] : "";
          if (shown != f.adLines[k]) return false;
        }
        return true;
      }
    }
    return false;
  };
  if (std::any_of(allowed.begin(), allowed.end(), matches)) return {};
  std::string seen;
  std::set<std::string> listed;
  for (const Contents& c : allowed) {
    std::string one;
    switch (p.kind) {
      case PressKind::Recipe:
      case PressKind::Dedicated:
        one = "volume " + std::to_string(c.volume) + (c.metric ? " metric" : "") + ", drip-out " +
              std::to_string(c.dripOut);
        break;
      case PressKind::Constants:
        one = "temperature " + std::to_string(c.volume) + ", ready " + std::to_string(c.bypass);
        break;
      case PressKind::Ad: one = "lines \"" + joined(c.adLines) + "\""; break;
    }
    if (listed.insert(one).second) seen += (seen.empty() ? "" : "; ") + one;
  }
  return std::string(p.kind == PressKind::Constants ? "the window showed or its file holds " : "the window showed ") +
         (seen.empty() ? std::string("nothing") : seen);
}

void Checker::cardPositionWritten(const std::string& window, const DecodedFrame& f) {
  Card& card = cards_[window];
  if (f.command == kPosition2) {
    // Both positions are on the card: the next press starts a new one, and the window
    // says nothing more of where it stands.
    card = Card{};
    return;
  }
  card.position1Written = true;
  card.lock = f.lock;
  card.position1Lines = f.adLines;
  if (writesSecondPosition(window)) card.told = CardAt::Position2;
}

void Checker::cardStartsAgain(const std::string& window) {
  auto it = cards_.find(window);
  if (it == cards_.end()) return;
  const CardAt told = it->second.told;
  it->second = Card{};
  it->second.told = told;
}

std::string Checker::cardElsewhere(const std::string& window, const DecodedFrame& f) const {
  const auto it = cards_.find(window);
  const CardAt told = it == cards_.end() ? CardAt::Unsaid : it->second.told;
  if (f.command == kPosition1 && told == CardAt::Position2)
    return "the window last told the user to move the card on to its second position, and never to put it back";
  if (f.command == kPosition2 && told == CardAt::Position1)
    return "the window last told the user to put the card back at its first position";
  return {};
}

std::optional<Violation> Checker::checkFrame(const Event& e, const StepView& v) {
  const DecodedFrame f = decode(e.text);
  frames_[e.frame] = f;
  lastFrame_ = e.frame;
  // Two windows may each have a press that allows the frame (two ad editors, each
  // waiting for its save): it is the one whose window it shows, else the newest.
  std::optional<std::size_t> showing;
  for (std::size_t i = presses_.size(); i-- > 0 && !showing;) {
    const Press& p = presses_[i];
    if (p.live && refusal(p, f).empty() && lockDiffers(p, f).empty() && contentsDiffer(p, f, v).empty()) showing = i;
  }
  for (std::size_t i = presses_.size(); i-- > 0;) {
    Press& p = presses_[i];
    if (!p.live || !refusal(p, f).empty() || (showing && i != *showing)) continue;
    owner_[e.frame] = static_cast<int>(i);
    p.state = WriteState::Sending;
    ++p.frames;
    loopFrames_ = loop_ == i ? loopFrames_ + 1 : 1;
    loopLastFrameAt_ = e.at;
    loop_ = i;
    garbledInRead_ = false;
    asking_.reset();
    sent_.insert(p.window);
    // The press took the port: every other window's press is over.
    for (Press& other : presses_)
      if (other.window != p.window) end(other, "another window's press took the port by " + p.window);
    // The send loop repeats a frame until it is acknowledged: one look at it is enough.
    if (std::exchange(lastAccepted_, e.text) == e.text) return std::nullopt;
    const std::string of = describe(f) + " of the " + p.window + " press (" + p.label + "): ";
    if (p.kind == PressKind::Ad)
      if (const std::string why = cardElsewhere(p.window, f); !why.empty()) {
        lastAccepted_.clear();
        return Violation{"card position written where the window did not tell the user to put the card", of + why};
      }
    if (const std::string why = lockDiffers(p, f); !why.empty()) {
      lastAccepted_.clear();
      return Violation{std::string("frame with another lock than its press confirmed [") + kindName(p.kind) + "]",
                       of + why};
    }
    if (const std::string why = contentsDiffer(p, f, v); !why.empty()) {
      lastAccepted_.clear();
      return Violation{std::string("frame carrying what its window did not show [") + kindName(p.kind) + "]", of + why};
    }
    return std::nullopt;
  }
  lastAccepted_.clear();
  loop_.reset();
  garbledInRead_ = false;
  // Nobody asked for it: said against the latest press of its kind.
  const bool ad = f.command == kPosition1 || f.command == kPosition2;
  for (std::size_t i = presses_.size(); i-- > 0;) {
    const Press& p = presses_[i];
    if ((p.kind == PressKind::Ad) != ad) continue;
    const std::string why = refusal(p, f);
    // Grouped by the kind of break and of press, not by the action that ended it.
    return Violation{"frame nobody asked for: " + causeOf(why) + " [" + kindName(p.kind) + "]",
                     describe(f) + " against the " + p.window + " press (" + p.label + "): " + why};
  }
  return Violation{"frame nobody asked for: no press", describe(f) + " with no Write press before it"};
}

Checker::Held Checker::heldFrom(const Event& ack, const Press& p) const {
  const int budget = p.kind == PressKind::Ad ? kCardBudget : kRecipeBudget;
  int bar = -1;
  for (const auto& [window, value] : ack.bars)
    if (window == p.window) bar = value;
  // The budget left is what the bar shows of it; a card's bar keeps what its last
  // tick showed (or its full mark), and another window's activation starts its
  // count again unseen.
  int least = 0, most = budget;
  if (p.kind == PressKind::Ad) {
    most = (bar < 0 || bar > budget ? 1 : bar) + 1;
  } else if (bar >= 0) {
    least = most = std::min(bar, budget);
  }
  return {p.index, ack.at + (budget - most) * kTickUs - 300'000, ack.at + (budget - least) * kTickUs + 100'000};
}

bool Checker::loopGaveUp(const Event& ack, const Press& p) const {
  // A card's loop gives up after its last pass, in the grace after its last frame;
  // position 1 also when the read right after that frame finds the acknowledgement,
  // which for position 2 begins an ordinary wait.
  const auto frame = frames_.find(ack.frame);
  const bool position1 = frame != frames_.end() && frame->second.command == kPosition1;
  if (p.kind == PressKind::Ad && loopFrames_ >= kCardPasses && (position1 || ack.at > loopLastFrameAt_)) return true;
  // Taken with less of the budget left than the writer's time to acknowledge: the
  // press times out moments later, and the writer still holds the frame.
  const int budget = p.kind == PressKind::Ad ? kCardBudget : kRecipeBudget;
  for (const auto& [window, value] : ack.bars)
    if (window == p.window) return (budget - value) * kTickUs < kWriterAcknowledgesWithinUs;
  return false;
}

void Checker::reply(const Event& e, const StepView& v, bool nested) {
  auto it = owner_.find(e.frame);
  Press* p = it == owner_.end() ? nullptr : &presses_[static_cast<std::size_t>(it->second)];
  if (e.text == kAck) {
    // The send loop takes the first acknowledgement it reads for its own press's,
    // when the read after a frame begins with it (reports passed over): one behind
    // text that is no reply is not found, though the writer has taken its frame.
    if (garbledInRead_) return;
    if (loop_) {
      const Press& looping = presses_[*std::exchange(loop_, std::nullopt)];
      if (loopGaveUp(e, looping)) {
        // The press times out at once; the writer holds its frame a whole budget on.
        const std::int64_t budget = (looping.kind == PressKind::Ad ? kCardBudget : kRecipeBudget) * kTickUs;
        held_ = Held{looping.index, e.at + budget - 300'000, e.at + budget + 100'000, true, true};
      } else {
        held_ = heldFrom(e, looping);
      }
    }
    if (p && p->live && p->state == WriteState::Sending) p->state = WriteState::Acknowledged;
    return;
  }
  // A garbled report is no reply the program can read.
  if (e.text != kWritten && e.text != kNotWritten) {
    garbledInRead_ = true;
    return;
  }
  // A report reached an open port: the writer holds nothing any more. It counts
  // for the press it was held for, and only while the press's budget runs, or its
  // window hears it past the press.
  Holding h = holding(e.at);
  const bool ours = p && h != Holding::No && held_->press == p->index;
  // The press's own bar below its budget as the report comes: no tick has timed it
  // out yet, and the report is read before the next one.
  if (ours && h == Holding::Maybe && p->live && p->kind != PressKind::Ad)
    for (const auto& [window, value] : e.bars)
      if (window == p->window && value >= 0 && value < kRecipeBudget) h = Holding::Sure;
  held_.reset();
  if (p && !p->live && p->hearing) {
    p->hearing = false;
    if (ours) heard(e, v, nested, *p, h);
    return;
  }
  if (!p || !p->live || !ours) return;
  if (e.text == kNotWritten) {
    // The write is made again from what the window shows now, which it may offer to
    // save first when it was edited since.
    p->state = WriteState::Fresh;
    p->retrying = true;
    asking_ = p->index;
    for (const Snapshot* s : {&v.before, &v.after})
      if (auto w = s->windows.find(p->window); w != s->windows.end())
        p->identities.push_back({numberShown(w->second.number), trimmed(w->second.name)});
    return;
  }
  earned_.insert(p->window);
  if (h == Holding::Maybe) {
    p->maybeWritten = e.frame;
    return;
  }
  if (p->kind == PressKind::Ad) cardPositionWritten(p->window, frames_.at(e.frame));
  p->writtenInBudget = true;
  // Nothing else of the step comes between a report a wait brings and the end of the step.
  if (!nested && v.row.verb == Verb::Advance) mustSucceed_.insert(p->index);
  end(*p, "written");
}

void Checker::heard(const Event& e, const StepView& v, bool nested, Press& p, Holding h) {
  // "No Write": the press is over, and nothing of it is sent again.
  if (e.text != kWritten) return;
  earned_.insert(p.window);
  if (h == Holding::Maybe) {
    p.maybeWritten = e.frame;
    return;
  }
  if (p.kind == PressKind::Ad) cardPositionWritten(p.window, frames_.at(e.frame));
  if (!nested && v.row.verb == Verb::Advance) mustSucceed_.insert(p.index);
}

std::optional<Violation> Checker::checkRefusal(const StepView& v, std::size_t i, bool press) {
  const Event& e = v.events[i];
  const std::string who = press ? std::string(v.row.form) + " (" + v.row.label + ")" : "a continuation";
  if (press) {
    const bool ad = windowInfo(v.row.form)->kind == WindowKind::AdEditor;
    if (e.title != (ad ? kAdTitle : kRecipeTitle))
      return Violation{"refusal under another title",
                       who + ": " + quoted(e.text) + " titled " + quoted(e.title)};
  }
  if (holding(e.at) == Holding::No)
    return Violation{std::string("Write refused while the writer held no frame [") +
                         (press ? windowKindName(windowInfo(v.row.form)->kind) : "continuation") + "]",
                     who + " was refused, with no frame acknowledged and not reported on within its budget"};
  if (!press) {
    // The continuation's press is over: it waited for its save.
    for (Press& p : presses_)
      if (p.live && p.awaitingSave && p.armed) end(p, "its continuation refused");
    return std::nullopt;
  }
  // A refused press asks nothing and sends nothing.
  for (std::size_t j = i + 1 + e.whileOpen; j < v.events.size(); ++j) {
    const Event& after = v.events[j];
    if (after.kind == EventKind::Frame)
      return Violation{"refused press sent a frame", who + ": " + describe(decode(after.text))};
    if (after.kind == EventKind::Box && after.buttons != MsgButtons::OK)
      return Violation{"refused press asked a question", who + ": " + quoted(after.text)};
  }
  return std::nullopt;
}

std::optional<Violation> Checker::checkPressNotRefused(const StepView& v, std::size_t begin) {
  const std::int64_t at = begin < v.events.size() ? v.events[begin].at : v.after.now;
  if (holding(at) != Holding::Sure) return std::nullopt;
  const Press& holder = presses_[held_->press];
  return Violation{std::string("Write pressed while the writer held a frame was not refused [") +
                       windowKindName(windowInfo(v.row.form)->kind) + "]",
                   std::string(v.row.form) + " (" + v.row.label + ") went on while the writer held the frame of the " +
                       holder.window + " press (" + holder.label + "), " +
                       std::to_string((held_->sureUntil - at) / 1000) + " ms at least before its budget ran out"};
}

// A window shows success only for a frame of its own press that the writer held for
// that press and reported written.
std::optional<Violation> Checker::checkSuccessEarned(const StepView& v) const {
  for (const auto& [name, st] : v.after.windows) {
    const WindowInfo& info = *windowInfo(name);
    if (!*info.statusLine || !st.visible || !showsWriteDone(st)) continue;
    const auto before = v.before.windows.find(name);
    const bool shownBefore = before != v.before.windows.end() && showsWriteDone(before->second);
    if ((shownBefore && !sent_.count(name)) || earned_.count(name)) continue;
    return Violation{std::string("success shown without its own frame written [") + windowKindName(info.kind) + "]",
                     name + " shows " + quoted(st.status) +
                         " with no frame of its press held for it and reported written"};
  }
  return std::nullopt;
}

// A press still waiting for its report shows its write and holds its port; a press
// that the writer's report ended shows its success.
std::optional<Violation> Checker::checkWaitingShown(const StepView& v) const {
  for (std::size_t i : mustSucceed_) {
    const Press& p = presses_[i];
    const auto it = v.after.windows.find(p.window);
    if (it == v.after.windows.end() || !it->second.visible || showsWriteDone(it->second)) continue;
    return Violation{std::string("no success for a frame reported written in its budget [") + kindName(p.kind) + "]",
                     p.window + " (" + p.label + ") shows " + quoted(it->second.status)};
  }
  for (const Press& p : presses_) {
    if (!p.live || p.state != WriteState::Acknowledged) continue;
    const auto it = v.after.windows.find(p.window);
    if (it == v.after.windows.end() || !it->second.visible) continue;
    const WindowState& st = it->second;
    if (showsWriteInProgress(st) && st.portOpen) continue;
    return Violation{std::string("write waiting for its report not shown [") + kindName(p.kind) + "]",
                     p.window + " (" + p.label + ") shows " + quoted(st.status) + ", bar " + std::to_string(st.bar) +
                         (st.portOpen ? ", port open" : ", port closed")};
  }
  return std::nullopt;
}

// A press whose questions were answered to go on, not handed to a save and stopped
// by no check, sends its frame in its own step.
std::optional<Violation> Checker::checkPressWrote(const StepView& v, std::size_t begin,
                                                  const std::vector<bool>& nested) {
  Press& p = presses_.back();
  // What the press itself showed, without what other writes showed while its boxes were open.
  std::vector<Event> own;
  for (std::size_t i = begin; i < v.events.size(); ++i)
    if (!nested[i]) own.push_back(v.events[i]);
  auto card = cards_.find(p.window);
  const bool nextPosition = p.kind == PressKind::Ad && !p.lockAsked && card != cards_.end() &&
                            card->second.position1Written;
  const bool wentOn = p.lock.has_value() || nextPosition;
  std::optional<Violation> found;
  if (wentOn && p.live && !p.awaitingSave && p.frames == 0 && !stoppedByCheck(own)) {
    std::string boxes;
    for (const Event& e : own)
      if (e.kind == EventKind::Box && e.buttons == MsgButtons::OK) boxes += " " + quoted(e.text);
    found = Violation{std::string("press that should write sent nothing [") + kindName(p.kind) + "]",
                      p.window + " (" + p.label + "): " +
                          (nextPosition ? "the card's next position, nothing asked"
                                        : "its questions answered to go on") +
                          ", no check stopped it" + (boxes.empty() ? "" : "; it said" + boxes)};
  }
  if (p.frames == 0 && !p.awaitingSave) end(p, "stopped before its first frame");
  return found;
}

// The edit of a window would reach the tag and never its file unless its press
// offers to save it first (a card's second position asks nothing).
std::optional<Violation> Checker::checkSaveOffered() {
  const Press& p = presses_.back();
  if (!p.wentOn || p.saveAsked || !edited_[p.window]) return std::nullopt;
  return Violation{std::string("Write of an unsaved edit did not offer to save it [") + kindName(p.kind) + "]",
                   p.window + " (" + p.label + ") holds a typed change saved nowhere; no " +
                       quoted(windowInfo(p.window)->saveFirstQuestion)};
}

// Once a press is over, its window gives back everything: no write shown going on,
// no port held.
std::optional<Violation> Checker::checkWritesOver(const Snapshot& after) const {
  for (const auto& [name, st] : after.windows) {
    const WindowInfo& info = *windowInfo(name);
    if (!*info.statusLine) continue;
    // The window's latest press, and the latest that sent a frame: the write it shows.
    const Press* latest = nullptr;
    const Press* last = nullptr;
    for (const Press& p : presses_)
      if (p.window == name) {
        latest = &p;
        if (p.frames > 0) last = &p;
      }
    if (latest && latest->live) continue;
    if (!last) last = latest;
    const bool shown = st.visible && showsWriteInProgress(st);
    const bool hearing = latest && latest->hearing && after.now < latest->hearsUntil;
    if (!shown && (!st.portOpen || hearing)) continue;
    const std::string cause = last ? causeOf(last->ended) : "no press";
    const std::string what = shown ? "write still shown after its press is over: " : "port held after its press is over: ";
    std::string detail = name + " shows " + quoted(st.status) + ", bar " + std::to_string(st.bar) + " of " +
                         std::to_string(st.barFull) + (st.portOpen ? ", port open" : ", port closed") + "; ";
    detail += last ? "its press (" + last->label + ") is over: " + last->ended : "it made no Write press";
    return Violation{what + cause + " [" + windowKindName(info.kind) + "]", detail};
  }
  return std::nullopt;
}

std::optional<Violation> Checker::checkEditsKept(const StepView& v, const std::vector<std::string>& written) {
  std::optional<Violation> found;
  for (const auto& [name, st] : v.before.windows) {
    if (!st.visible || v.after.shown(name) || !edited_[name]) continue;
    // Hidden with all it showed kept, the window holds its edit for when it shows again.
    const auto after = v.after.windows.find(name);
    if (v.row.hidesKeepingContents && name == v.row.form && after != v.after.windows.end() &&
        sameContents(st, after->second))
      continue;
    const WindowInfo& info = *windowInfo(name);
    const bool asked = closingQuestion(v.events, info) != nullptr;
    const bool saved = std::any_of(written.begin(), written.end(),
                                   [&](const std::string& f) { return ownerOfFolder(folderOf(f)) == &info; });
    edited_[name] = false;
    if (!asked && !saved && !found)
      found = Violation{std::string("edit lost without a question [") + windowKindName(info.kind) + "]",
                        name + " closed or hidden holding an unsaved typed change, no " + quoted(info.changedQuestion)};
  }
  for (const std::string& f : written)
    if (const WindowInfo* w = ownerOfFolder(folderOf(f))) edited_[w->name] = false;
  return found;
}

namespace {

// The first line where two files part, each as quoted text.
std::string firstDifference(const std::string& written, const std::string& shown) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      start = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
  };
  const std::vector<std::string> a = lines(written), b = lines(shown);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? quoted(a[i]) : "nothing", y = i < b.size() ? quoted(b[i]) : "nothing";
    if (x != y) return "line " + std::to_string(i + 1) + " holds " + x + " where the window made " + y;
  }
  return "the same lines, other bytes";
}

}  // namespace

std::optional<Violation> Checker::checkEditAskedBeforeReplacing(const StepView& v, const std::string& window,
                                                                Replacement how) const {
  const auto it = edited_.find(window);
  if (it == edited_.end() || !it->second) return std::nullopt;
  const WindowInfo& info = *windowInfo(window);
  if (closingQuestion(v.events, info)) return std::nullopt;
  const bool opened = how == Replacement::FileOpened;
  return Violation{std::string(opened ? "edit replaced by a file without a question ["
                                      : "edit written over by a preset or reset without a question [") +
                       windowKindName(info.kind) + "]",
                   window + " held an unsaved typed change when " + v.row.label +
                       (opened ? " opened a file into it" : " wrote over it") + "; no " +
                       quoted(info.changedQuestion)};
}

std::optional<Violation> Checker::checkSavedAsShown(const StepView& v, const std::vector<std::string>& written) {
  if (!v.outcome.save) return std::nullopt;
  const SaveShown& shown = *v.outcome.save;
  for (const std::string& path : written) {
    if (std::find(shown.folders.begin(), shown.folders.end(), folderOf(path)) == shown.folders.end()) continue;
    const std::string& contents = v.after.files.at(path).contents;
    if (path == shown.path && contents == shown.contents) continue;
    std::string detail = std::string(v.row.form) + " saved " + path + " for " + shown.editor + ": ";
    detail += path != shown.path ? "at the Save the window made " + shown.path : firstDifference(contents, shown.contents);
    return Violation{std::string("saved file differs from what its window showed at the Save [") +
                         windowKindName(windowInfo(shown.editor)->kind) + "]",
                     detail};
  }
  return std::nullopt;
}

namespace {

// A reset that the window's closing question stopped: Yes handed its recipe to the
// save, and the window still shows it as it did, in the same layout.
bool keptForItsSave(const StepView& v, const std::string& window) {
  const WindowInfo* info = windowInfo(window);
  if (!info || !*info->changedQuestion || !v.before.shown(window) || !v.after.shown(window)) return false;
  const Event* question = closingQuestion(v.events, *info);
  const bool saidYes = question && question->answer == vbYes;
  const WindowState& before = v.before.windows.at(window);
  const WindowState& after = v.after.windows.at(window);
  return saidYes && before.number == after.number && before.name == after.name &&
         before.dedicated == after.dedicated && before.batch == after.batch;
}

// Back from the dedicated-funnel layout the window shows its recipe's boxes as they
// were, and marks itself changed: nothing is written over.
bool leavesDedicatedLayout(const StepView& v, const std::string& window) {
  const auto before = v.before.windows.find(window);
  return std::string_view(v.row.control) == "cmdDedicated" && window == v.row.form &&
         before != v.before.windows.end() && before->second.dedicated;
}

// Existing Settings that finds no settings file, or one it cannot open (it says
// so), opens nothing: what the window shows, and its write, stay.
bool opensNothing(const StepView& v) {
  if (!v.row.opensFile) return false;
  const WindowInfo& info = *windowInfo(v.row.form);
  const bool fileThere = std::any_of(v.before.files.begin(), v.before.files.end(),
                                     [&](const auto& f) { return folderOf(f.first) == info.numberedFolder; });
  const bool refused = std::any_of(v.events.begin(), v.events.end(), [](const Event& e) {
    return e.kind == EventKind::Box && e.text.starts_with(kNotASettingsFile);
  });
  return !fileThere || refused;
}

}  // namespace

std::optional<Violation> Checker::step(const StepView& v) {
  // An activation anywhere in the step (a click in another window, a box closing)
  // may start the waiting press's count again before its report comes in the step.
  if (held_) {
    const Press& p = presses_[held_->press];
    if (p.live && p.state == WriteState::Acknowledged) {
      const int budget = p.kind == PressKind::Ad ? kCardBudget : kRecipeBudget;
      held_->maybeUntil = std::max(held_->maybeUntil, v.after.now + (budget + 1) * kTickUs + 100'000);
    }
  }
  const std::vector<std::string> written = writtenFiles(v.before, v.after);
  const bool landed = v.outcome.landed;
  const ActionRow& row = v.row;
  const std::string label = row.label;

  const std::vector<bool> nested = whileBoxesOpen(v.events);

  // What the action takes from a window ends its press before anything it sends,
  // once the window's closing question is answered.
  std::set<std::string> replaced;
  std::string openedInto;  // the window a file was opened into
  // The ad editor an ad was opened into: its card starts again once its closing
  // question is answered, and a report that came while the question was open
  // counted for the card it was writing.
  std::string cardOpened;
  // The windows whose boxes a preset or reset wrote over: what they held is gone.
  std::set<std::string> writtenOver;
  if (landed) {
    for (const std::string& w : choices(row.resets)) {
      if (keptForItsSave(v, w) || (w == row.form && opensNothing(v))) continue;
      replaced.insert(w);
      if (!leavesDedicatedLayout(v, w)) writtenOver.insert(w);
    }
    // An Ads button brings forward an ad editor whose write goes on and ends nothing
    // of it; otherwise it starts the editor's card again, but keeps the ad.
    if (*row.restartsCard && !writeGoesOn(row.restartsCard, v.before.now)) {
      replaced.insert(row.restartsCard);
      cardStartsAgain(row.restartsCard);
    }
    // A double click that loaded (its file window went): the editor it loads into.
    if (row.verb == Verb::DoubleClickEntry && v.before.shown(row.form) && !v.after.shown(row.form)) {
      const std::string listed = v.before.windows.at(row.form).listedFolder;
      std::string target;
      for (const WindowInfo& w : windows())
        if (w.kind == WindowKind::AdEditor && listed.find(w.numberedFolder) != std::string::npos) target = w.name;
      if (!target.empty()) {
        cardOpened = target;
      } else {
        for (const WindowInfo& w : windows())
          if (w.kind == WindowKind::RecipeEditor && row.form == std::string_view(w.fileWindow)) target = w.name;
      }
      if (!target.empty()) replaced.insert(target);
      openedInto = target;
    }
    // Its closing question answered No lets the window's edit go, whether or not a
    // file then opens.
    if (row.opensFile && !keptForItsSave(v, row.form)) openedInto = row.form;
    // Yes to a window's closing question keeps it on screen for its save, where the
    // action stops there.
    if (row.stopsForSave) {
      const auto keptForSave = [&](const std::string& w) {
        const Event* question = closingQuestion(v.events, *windowInfo(w));
        return question && question->answer == vbYes;
      };
      std::erase_if(replaced, keptForSave);
      std::erase_if(writtenOver, keptForSave);
    }
    if (!openedInto.empty()) writtenOver.erase(openedInto);
  }
  // A click into another window activates it before its handler runs: a continuation
  // that activation runs still belongs to the press the handler then ends (by giving
  // the window other contents, or by hiding it).
  const bool hidesOwnWindow = landed && row.hidesKeepingContents && !v.after.shown(row.form);
  const bool ownClick = landed && row.verb == Verb::Click && (replaced.count(row.form) != 0 || hidesOwnWindow);
  const std::string ownClickEnds =
      (hidesOwnWindow ? "its window closed or hidden by " : "its contents replaced by ") + label;
  struct Ending {
    std::size_t at;  // before the event with this index
    std::string window;
    std::string why;
    bool cardStartsAgain = false;
  };
  std::vector<Ending> endings;
  const auto afterClosingQuestion = [&](const std::string& window) -> std::size_t {
    const Event* question = closingQuestion(v.events, *windowInfo(window));
    return question ? static_cast<std::size_t>(question - v.events.data()) + question->whileOpen + 1 : 0;
  };
  for (const std::string& w : replaced)
    if (!(ownClick && w == row.form))
      endings.push_back({afterClosingQuestion(w), w, "its contents replaced by " + label, w == cardOpened});
  for (const auto& [name, st] : v.before.windows)
    if (st.visible && !v.after.shown(name) && !(hidesOwnWindow && name == row.form))
      endings.push_back({afterClosingQuestion(name), name, "its window closed or hidden by " + label});
  const auto endAt = [&](std::size_t i) {
    for (const Ending& e : endings) {
      if (e.at != i) continue;
      endPresses(e.window, e.why);
      if (e.cardStartsAgain) cardStartsAgain(e.window);
    }
  };
  endAt(0);
  noteShown(v);
  lastAccepted_.clear();
  loop_.reset();
  earned_.clear();
  sent_.clear();
  mustSucceed_.clear();
  for (Press& p : presses_) p.retrying = false;
  if (landed && row.verb == Verb::Click && windowInfo(row.form)->kind == WindowKind::FileWindow)
    armContinuations(v, written);

  // A Write press begins with its first question (or its first frame), or is
  // refused before it.
  const bool writePress = landed && row.verb == Verb::Click && std::string_view(row.control) == "cmdWrite" &&
                          isWriter(windowInfo(row.form)->kind);
  // The click's activation runs a waiting continuation first, which may ask its own
  // LOCK question again: the press's question (or refusal) is the step's last.
  std::size_t begin = writePress ? 0 : v.events.size() + 1;
  if (writePress)
    for (std::size_t i = 0; i < v.events.size(); ++i)
      if (!nested[i] && v.events[i].kind == EventKind::Box &&
          (lockQuestion(v.events[i].text) || isRefusal(v.events[i])))
        begin = i;
  const bool refusedPress = writePress && begin < v.events.size() && isRefusal(v.events[begin]);
  std::optional<Violation> found;
  // A continuation's question whose press was over before it was answered (its
  // budget ran out while the box was open): the answer starts nothing.
  struct LateAnswer {
    std::size_t closes;  // the first event after the box and what happened while it was open
    std::int64_t at;     // when it was answered
    std::string question;
    std::vector<std::size_t> presses;  // the write that asked it
    bool over = false;
  };
  std::optional<LateAnswer> late;
  asking_.reset();
  for (std::size_t i = 0; i <= v.events.size(); ++i) {
    if (i > 0) endAt(i);
    if (late && i == late->closes)
      late->over = std::any_of(late->presses.begin(), late->presses.end(),
                               [&](std::size_t k) { return presses_[k].ended == "timed out"; });
    if (late && late->over && i >= late->closes && i < v.events.size() && v.events[i].at == late->at &&
        v.events[i].kind != EventKind::Reply && !found)
      found = Violation{"an answer given after its press was over went on",
                        quoted(late->question) + " answered after its write timed out, then " +
                            (v.events[i].kind == EventKind::Frame ? describe(decode(v.events[i].text))
                                                                  : quoted(v.events[i].text))};
    if (i == begin) {
      if (refusedPress) {
        if (auto bad = checkRefusal(v, i, true); bad && !found) found = bad;
      } else {
        if (auto bad = checkPressNotRefused(v, i); bad && !found) found = bad;
        beginPress(v, i, written, nested);
      }
    }
    if (i == v.events.size()) break;
    const Event& e = v.events[i];
    const bool continuation = !writePress || i < begin || nested[i];
    switch (e.kind) {
      case EventKind::Frame:
        if (auto bad = checkFrame(e, v); bad && !found) found = bad;
        break;
      case EventKind::Reply: reply(e, v, nested[i]); break;
      case EventKind::Box:
        // A send loop shows no box: a box ends it.
        loop_.reset();
        if (asking_ && !nested[i] && e.whileOpen > 0 && (lockQuestion(e.text) || saveQuestion(e.text)))
          late = LateAnswer{i + e.whileOpen + 1, e.closedAt, e.text, {*asking_}};
        if (e.text.find(kWriterMissing) != std::string::npos && !found)
          found = Violation{"writer said missing while attached", label + ": " + quoted(e.text)};
        if (isRefusal(e) && i != begin)
          if (auto bad = checkRefusal(v, i, false); bad && !found) found = bad;
        // The card was started again after it was moved on: the window has told the
        // user to put it back at position 1, where its next press writes a new card.
        if (e.text == kPutCardBack) {
          const WindowInfo* asker = windowInfo(e.activeForm);
          const std::string window =
              asker && asker->kind == WindowKind::AdEditor ? e.activeForm : std::string(row.form);
          cardStartsAgain(window);
          cards_[window].told = CardAt::Position1;
        }
        // A continuation or a resend that asks its LOCK question again goes out with
        // the lock the user confirms there, or not at all.
        if (lockQuestion(e.text) && continuation) lockAskedAgain(v, e);
        // Yes to the retry's offer to save hands the write to that save.
        if (saveQuestion(e.text) && e.answer == vbYes && continuation) {
          for (Press& p : presses_)
            if (p.live && p.retrying) {
              p.awaitingSave = true;
              p.armed = false;
              // The settings save themselves at once.
              if (p.kind == PressKind::Constants)
                for (const std::string& f : written)
                  if (folderOf(f) == windowInfo(p.window)->numberedFolder) p.armed = true;
            }
          // Asked while the file window's own question was open: the save that
          // question goes on to is the one the write waits for.
          if (nested[i] && row.verb == Verb::Click && windowInfo(row.form)->kind == WindowKind::FileWindow)
            armContinuations(v, written);
        }
        // A write given up is over, and lets the writer go.
        if (e.text.find("Timed Out") != std::string::npos && lastFrame_ >= 0) {
          auto it = owner_.find(lastFrame_);
          if (it != owner_.end()) {
            Press& p = presses_[static_cast<std::size_t>(it->second)];
            if (p.writtenInBudget && !found)
              found = Violation{std::string("time-out for a frame reported written in its budget [") +
                                    kindName(p.kind) + "]",
                                p.window + " (" + p.label + "): " + quoted(e.text)};
            const bool heldPast = p.live && held_ && held_->press == p.index && held_->outlivesPress;
            if (p.live && held_ && held_->press == p.index && !held_->outlivesPress) held_.reset();
            end(p, "timed out");
            // The window hears the report on its frame until the hold ends, and
            // gives its port back at its timer's next tick after that.
            if (heldPast) {
              p.hearing = true;
              p.hearsUntil = held_->maybeUntil + kTickUs;
            }
          }
        }
        break;
    }
  }

  if (ownClick) endPresses(row.form, ownClickEnds);
  for (Press& p : presses_)
    if (std::exchange(p.endsAfterStep, false)) end(p, "the window's next Write press");
  if (writePress && !refusedPress) {
    if (auto bad = checkSaveOffered(); bad && !found) found = bad;
    if (auto bad = checkPressWrote(v, begin, nested); bad && !found) found = bad;
  }
  // A report that came as the budget ran out counted when the window shows it did.
  for (Press& p : presses_) {
    const std::optional<int> frame = std::exchange(p.maybeWritten, std::nullopt);
    // A live press, or one that timed out and heard its report.
    if (!frame || !(p.live || p.ended == "timed out")) continue;
    const auto it = v.after.windows.find(p.window);
    if (it == v.after.windows.end() || !showsWriteDone(it->second)) continue;
    if (p.kind == PressKind::Ad) cardPositionWritten(p.window, frames_.at(*frame));
    end(p, "written");
  }
  // A wait opens no window, brings none to the front and writes no file of its own:
  // the late answer did.
  if (late && late->over && row.verb == Verb::Advance && !found) {
    std::string started;
    if (v.after.active != v.before.active) started += " " + v.after.active + " brought to the front;";
    for (const auto& [name, st] : v.after.windows)
      if (st.visible && !v.before.shown(name)) started += " " + name + " shown;";
    for (const std::string& f : written) started += " " + f + " written;";
    if (!started.empty())
      found = Violation{"an answer given after its press was over went on",
                        quoted(late->question) + " answered after its write timed out:" + started};
  }
  if (!openedInto.empty())
    if (auto lost = checkEditAskedBeforeReplacing(v, openedInto, Replacement::FileOpened); lost && !found)
      found = lost;
  for (const std::string& w : writtenOver)
    if (v.before.shown(w) && v.after.shown(w))
      if (auto lost = checkEditAskedBeforeReplacing(v, w, Replacement::WrittenOver); lost && !found) found = lost;
  if (auto lost = checkEditsKept(v, written); lost && !found) found = lost;
  if (auto saved = checkSavedAsShown(v, written); saved && !found) found = saved;
  // What was written over or opened into the window holds no typed change any more
  // (an Ads button, or a layout left for the recipe's own, keeps the window's), also
  // in a window hidden with its contents kept.
  for (const std::string& w : writtenOver) edited_[w] = false;
  if (!openedInto.empty()) edited_[openedInto] = false;
  // A window unloaded comes back fresh, its card started again: the card itself stays
  // where the window last told the user it stands.
  for (const WindowInfo& w : windows())
    if (w.kind == WindowKind::AdEditor && !v.after.windows.count(w.name)) cardStartsAgain(w.name);
  if (landed && row.verb == Verb::Fill && v.outcome.edited && v.after.shown(row.form)) edited_[row.form] = true;
  if (!found) found = checkSuccessEarned(v);
  if (!found) found = checkWaitingShown(v);
  if (!found) found = checkWritesOver(v.after);
  followRestartedCount(v.after);
  return found;
}

// A window's activation starts the shared count again: the press that waits for its
// report waits that much longer, and the writer counts as holding its frame as long.
// A press that something else ended keeps its frame held for the count it had then,
// which the step may have started again unseen before ending it: the frame may be
// held that long, once.
void Checker::followRestartedCount(const Snapshot& after) {
  if (!held_) return;
  const Press& p = presses_[held_->press];
  const int budget = p.kind == PressKind::Ad ? kCardBudget : kRecipeBudget;
  if (!p.live) {
    if (std::exchange(held_->endedSeen, true)) return;
    held_->maybeUntil = std::max(held_->maybeUntil, after.now + (budget + 1) * kTickUs + 100'000);
    return;
  }
  if (p.state != WriteState::Acknowledged) return;
  const int bar = after.writeProgress;
  if (bar < 0 || bar >= budget) return;
  held_->sureUntil = std::max(held_->sureUntil, after.now + (budget - bar - 1) * kTickUs - 300'000);
  held_->maybeUntil = std::max(held_->maybeUntil, after.now + (budget - bar + 1) * kTickUs + 100'000);
}

}  // namespace qv::test::seq
