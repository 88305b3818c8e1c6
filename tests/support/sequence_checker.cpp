#include "support/sequence_checker.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "support/write_questions.h"

namespace qv::test::seq {

namespace {

constexpr int kLocked = 76;
constexpr int kRecipeCommand = 1;
constexpr int kDedicatedCommand = 4;
constexpr int kPosition1 = 5;
constexpr int kPosition2 = 6;
constexpr int kConstantsNumber = 9999;

struct LockQuestion {
  const char* text;
  int lock;
};
constexpr LockQuestion kLockQuestions[] = {
    {kRecipeLockOn, kLocked},       {kRecipeLockOff, 0}, {kFunnelOrCardLockOn, kLocked},
    {kFunnelOrCardLockOff, 0},      {kCardLockOn, kLocked}, {kCardLockOff, 0},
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
  return {at(1), at(2) * 256 + at(3), trimmed(frame.substr(4, 16)), at(83)};
}

std::string describe(const DecodedFrame& f) {
  std::string text = "command " + std::to_string(f.command);
  if (f.command == kPosition1 || f.command == kPosition2) return text + ", lock " + std::to_string(f.lock);
  return text + ", recipe " + std::to_string(f.number) + " \"" + f.name + "\", lock " + std::to_string(f.lock);
}

void Checker::endPresses(const std::string& window, const std::string& why) {
  for (Press& p : presses_)
    if (p.live && p.window == window) {
      p.live = false;
      p.ended = why;
    }
}

void Checker::beginPress(const StepView& v, std::size_t from, const std::vector<std::string>& written) {
  const std::string window = v.row.form;
  for (Press& p : presses_) {
    if (!p.live) continue;
    // The click activates the window first, and the activation may send the
    // continuation whose save was written: that press ends with this action.
    if (p.window == window && p.armed && p.state == WriteState::Fresh) {
      p.endsAfterStep = true;
      continue;
    }
    p.live = false;
    p.ended = p.window == window ? "replaced by the window's next Write press" : "another window's Write press by " + window;
  }
  const WindowInfo& info = *windowInfo(window);
  Press p;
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
  }
  bool lockAsked = false;
  for (std::size_t i = from; i < v.events.size(); ++i) {
    const Event& e = v.events[i];
    if (e.kind != EventKind::Box) continue;
    if (const LockQuestion* q = lockQuestion(e.text)) {
      if (e.answer != vbYes) {
        if (!lockAsked) p.refused = true;
      } else if (!p.refused) {
        p.locks.insert(q->lock);
      }
      lockAsked = true;
    } else if (lockAsked && !p.refused && saveQuestion(e.text) && e.answer == vbYes) {
      p.awaitingSave = true;
    }
  }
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

std::string Checker::refusal(const Press& p, const DecodedFrame& f) const {
  if (!p.live) return "the press is over (" + p.ended + ")";
  if (p.refused) return "its LOCK question was answered No";
  if (p.awaitingSave && !p.armed) return "its save-first hand-off has not seen its recipe saved";
  if (p.state == WriteState::Acknowledged) return "sent again after the device acknowledged it, with no \"No Write\"";
  auto lockOk = [&](std::set<int> allowed) { return allowed.count(f.lock) > 0; };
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
      if (!lockOk(p.locks)) return "not the lock confirmed";
      if (!identityOk()) return "not the recipe the window showed or its file window saved";
      return {};
    }
    case PressKind::Constants:
      if (f.command != kRecipeCommand || f.number != kConstantsNumber) return "not the constants card";
      if (!lockOk(p.locks)) return "not the lock confirmed";
      return {};
    case PressKind::Ad: {
      if (f.command == kPosition1) return lockOk(p.locks) ? "" : "not the lock confirmed";
      if (f.command != kPosition2) return "not an ad card position";
      auto card = cards_.find(p.window);
      if (p.window != std::string_view("frmAd1") || card == cards_.end() || !card->second.position1Written)
        return "position 2 without position 1 of this card written";
      std::set<int> locks = p.locks;
      locks.insert(card->second.lock);
      return lockOk(locks) ? "" : "not the lock confirmed";
    }
  }
  return "?";
}

std::optional<Violation> Checker::checkFrame(const Event& e) {
  const DecodedFrame f = decode(e.text);
  frames_[e.frame] = f;
  lastFrame_ = e.frame;
  for (std::size_t i = presses_.size(); i-- > 0;) {
    Press& p = presses_[i];
    if (!p.live || !refusal(p, f).empty()) continue;
    owner_[e.frame] = static_cast<int>(i);
    p.state = WriteState::Sending;
    return std::nullopt;
  }
  // Nobody asked for it: said against the latest press of its kind.
  const bool ad = f.command == kPosition1 || f.command == kPosition2;
  for (std::size_t i = presses_.size(); i-- > 0;) {
    const Press& p = presses_[i];
    if ((p.kind == PressKind::Ad) != ad) continue;
    const std::string why = refusal(p, f);
    // Grouped by the kind of break and of press, not by the action that ended it.
    std::string check = why.substr(0, why.find(" by "));
    if (const std::size_t open = check.find(" ("); open != std::string::npos)
      check = check.substr(0, open) + ", " + check.substr(open + 2);
    std::erase(check, ')');
    return Violation{"frame nobody asked for: " + check + " [" + kindName(p.kind) + "]",
                     describe(f) + " against the " + p.window + " press (" + p.label + "): " + why};
  }
  return Violation{"frame nobody asked for: no press", describe(f) + " with no Write press before it"};
}

void Checker::reply(const Event& e) {
  auto it = owner_.find(e.frame);
  if (it == owner_.end()) return;
  Press& p = presses_[static_cast<std::size_t>(it->second)];
  if (!p.live) return;
  if (e.text == kAck) {
    if (p.state == WriteState::Sending) p.state = WriteState::Acknowledged;
  } else if (e.text == kNotWritten) {
    p.state = WriteState::Fresh;
  } else if (e.text == kWritten) {
    const DecodedFrame& f = frames_.at(e.frame);
    if (p.kind == PressKind::Ad && f.command == kPosition1) cards_[p.window] = {true, f.lock};
    p.live = false;
    p.ended = "written";
  }
}

std::optional<Violation> Checker::checkEditsKept(const StepView& v, const std::vector<std::string>& written) {
  std::optional<Violation> found;
  for (const auto& [name, st] : v.before.windows) {
    if (!st.visible || v.after.shown(name) || !edited_[name]) continue;
    const WindowInfo& info = *windowInfo(name);
    const bool asked = std::any_of(v.events.begin(), v.events.end(), [&](const Event& e) {
      return e.kind == EventKind::Box && e.text == info.changedQuestion;
    });
    const bool saved = std::any_of(written.begin(), written.end(),
                                   [&](const std::string& f) { return ownerOfFolder(folderOf(f)) == &info; });
    edited_[name] = false;
    if (!asked && !saved && !found)
      found = Violation{std::string("edit lost without a question [") +
                            (info.kind == WindowKind::RecipeEditor ? "recipe editor"
                             : info.kind == WindowKind::AdEditor   ? "ad editor"
                                                                   : "settings") +
                            "]",
                        name + " closed or hidden holding an unsaved typed change, no " + quoted(info.changedQuestion)};
  }
  for (const std::string& f : written)
    if (const WindowInfo* w = ownerOfFolder(folderOf(f))) edited_[w->name] = false;
  return found;
}

namespace {

// A reset that the window's closing question stopped: Yes handed its recipe to the
// save, and the window still shows it as it did, in the same layout.
bool keptForItsSave(const StepView& v, const std::string& window) {
  const WindowInfo* info = windowInfo(window);
  if (!info || !*info->changedQuestion || !v.before.shown(window) || !v.after.shown(window)) return false;
  const bool saidYes = std::any_of(v.events.begin(), v.events.end(), [&](const Event& e) {
    return e.kind == EventKind::Box && e.text == info->changedQuestion && e.answer == vbYes;
  });
  const WindowState& before = v.before.windows.at(window);
  const WindowState& after = v.after.windows.at(window);
  return saidYes && before.number == after.number && before.name == after.name &&
         before.dedicated == after.dedicated && before.batch == after.batch;
}

}  // namespace

std::optional<Violation> Checker::step(const StepView& v) {
  const std::vector<std::string> written = writtenFiles(v.before, v.after);
  const bool landed = v.outcome.landed;
  const ActionRow& row = v.row;
  const std::string label = row.label;

  // What the action takes from a window ends its press before anything it sends.
  std::set<std::string> replaced;
  if (landed) {
    for (const std::string& w : choices(row.resets))
      if (!keptForItsSave(v, w)) replaced.insert(w);
    if (*row.restartsCard) {
      replaced.insert(row.restartsCard);
      cards_.erase(row.restartsCard);
    }
    // A double click that loaded (its file window went): the editor it loads into.
    if (row.verb == Verb::DoubleClickEntry && v.before.shown(row.form) && !v.after.shown(row.form)) {
      const std::string listed = v.before.windows.at(row.form).listedFolder;
      std::string target;
      for (const WindowInfo& w : windows())
        if (w.kind == WindowKind::AdEditor && listed.find(w.numberedFolder) != std::string::npos) target = w.name;
      if (!target.empty()) {
        cards_.erase(target);
      } else {
        for (const WindowInfo& w : windows())
          if (w.kind == WindowKind::RecipeEditor && row.form == std::string_view(w.fileWindow)) target = w.name;
      }
      if (!target.empty()) replaced.insert(target);
    }
  }
  // A click into another window activates it before its handler runs: a continuation
  // that activation runs still belongs to the press the handler then ends.
  const bool ownClick = landed && row.verb == Verb::Click && replaced.count(row.form) != 0;
  for (const std::string& w : replaced)
    if (!(ownClick && w == row.form)) endPresses(w, "its contents replaced by " + label);
  for (const auto& [name, st] : v.before.windows)
    if (st.visible && !v.after.shown(name)) endPresses(name, "its window closed or hidden by " + label);
  if (landed && row.verb == Verb::Click && windowInfo(row.form)->kind == WindowKind::FileWindow)
    armContinuations(v, written);

  // A Write press begins with its first question (or its first frame).
  const bool writePress = landed && row.verb == Verb::Click && std::string_view(row.control) == "cmdWrite" &&
                          isWriter(windowInfo(row.form)->kind);
  // The click's activation runs a waiting continuation first, which may ask its own
  // LOCK question again: the press's question is the step's last.
  std::size_t begin = writePress ? 0 : v.events.size() + 1;
  if (writePress)
    for (std::size_t i = 0; i < v.events.size(); ++i)
      if (v.events[i].kind == EventKind::Box && lockQuestion(v.events[i].text)) begin = i;
  std::optional<Violation> found;
  for (std::size_t i = 0; i <= v.events.size(); ++i) {
    if (i == begin) beginPress(v, i, written);
    if (i == v.events.size()) break;
    const Event& e = v.events[i];
    switch (e.kind) {
      case EventKind::Frame:
        if (auto bad = checkFrame(e); bad && !found) found = bad;
        break;
      case EventKind::Reply: reply(e); break;
      case EventKind::Box:
        // A continuation or a resend that asks its LOCK question again goes out with
        // the lock the user confirms there, or not at all.
        if (const LockQuestion* q = lockQuestion(e.text); q && (!writePress || i < begin))
          for (Press& p : presses_)
            if (p.live) {
              if (e.answer == vbYes)
                p.locks.insert(q->lock);
              else
                p.refused = true;
            }
        // A write given up is over.
        if (e.text.find("Timed Out") != std::string::npos && lastFrame_ >= 0) {
          auto it = owner_.find(lastFrame_);
          if (it != owner_.end() && presses_[static_cast<std::size_t>(it->second)].live) {
            presses_[static_cast<std::size_t>(it->second)].live = false;
            presses_[static_cast<std::size_t>(it->second)].ended = "timed out";
          }
        }
        break;
    }
  }

  if (ownClick) endPresses(row.form, "its contents replaced by " + label);
  for (Press& p : presses_)
    if (std::exchange(p.endsAfterStep, false) && p.live) {
      p.live = false;
      p.ended = "replaced by the window's next Write press";
    }
  if (auto lost = checkEditsKept(v, written); lost && !found) found = lost;
  for (const std::string& w : replaced)
    if (v.after.shown(w)) edited_[w] = false;
  if (landed && row.verb == Verb::Fill && v.outcome.edited && v.after.shown(row.form)) edited_[row.form] = true;
  return found;
}

}  // namespace qv::test::seq
