// The event rules the windows rely on, each shown on a small window.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/comm.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "support/driver.h"

using namespace qv;
using qv::test::Driver;

namespace {

// The shared log the tests compare against. Handlers append in the order they run, so a comparison
// checks order as well as content. The fixture empties it before each test, and tests clear it
// again once a window is up to leave out the start-up entries.
std::vector<std::string> events;

// The window most tests use. Member order matters here: txtC is created after txtB and therefore
// lies over it, and the options and the check box, which get no explicit tab index, follow cmdGo
// in the order they are declared.
class FrmProbe : public Form {
 public:
  static constexpr const char* kName = "frmProbe";
  TextBox txtA{*this, "txtA"};
  TextBox txtB{*this, "txtB"};
  TextBox txtC{*this, "txtC"};
  CommandButton cmdGo{*this, "cmdGo"};
  OptionButton optEnglish{*this, "optEnglish"};
  OptionButton optMetric{*this, "optMetric"};
  Frame fraBatch{*this, "fraBatch"};
  OptionButton optSmall{*this, "optSmall"};
  OptionButton optLarge{*this, "optLarge"};
  CheckBox chkLock{*this, "chkLock"};
  Timer Timer1{*this, "Timer1"};
  Label lblPrompt{*this, "lblPrompt"};
  // Switches txtA's LostFocus handler between letting the focus go and showing a box and taking it
  // back.
  bool refuseA = false;

  FrmProbe() : Form("frmProbe") {
    // Key preview passes keys to the form's own KeyPress handler ahead of the focused box, which
    // is what lets Form_KeyPress turn Enter into Tab.
    setKeyPreview(true);
    txtA.setTabIndex(0);
    txtB.setTabIndex(1);
    txtC.setTabIndex(2);
    cmdGo.setTabIndex(3);
    txtA.setMaxLength(3);
    txtA.setText("1");  // design text: no event while the window is being built
    // Moving these two into the frame makes them an option group separate from optEnglish and
    // optMetric, which stay directly on the form.
    optSmall.setContainer(&fraBatch);
    optLarge.setContainer(&fraBatch);
    // The interval is in milliseconds, so advancing the clock by 0.2 s makes one tick due. The
    // timer starts disabled to keep ticks out of the tests that are not about it.
    Timer1.setInterval(200);
    Timer1.setEnabled(false);
    // The text "nest" changes txtB from inside this handler, so B.Change must be logged before the
    // outer setText returns.
    txtA.onChange = [this] {
      events.push_back("A.Change:" + txtA.Text());
      if (txtA.Text() == "nest") txtB.setText("nested");
    };
    txtB.onChange = [this] { events.push_back("B.Change:" + txtB.Text()); };
    txtA.onGotFocus = [] { events.push_back("A.GotFocus"); };
    txtB.onGotFocus = [] { events.push_back("B.GotFocus"); };
    txtC.onGotFocus = [] { events.push_back("C.GotFocus"); };
    // The entry is logged before the box and the SetFocus call, so a refused move reads
    // A.LostFocus, then A.GotFocus.
    txtA.onLostFocus = [this] {
      events.push_back("A.LostFocus");
      if (refuseA) {
        MsgBox("Bad entry", vbOKOnly, "ZELK Quorvane System");
        txtA.SetFocus();
      }
    };
    txtB.onLostFocus = [] { events.push_back("B.LostFocus"); };
    cmdGo.onClick = [] { events.push_back("Go.Click"); };
    optEnglish.onClick = [] { events.push_back("English.Click"); };
    optMetric.onClick = [] { events.push_back("Metric.Click"); };
    optSmall.onClick = [] { events.push_back("Small.Click"); };
    optLarge.onClick = [] { events.push_back("Large.Click"); };
    chkLock.onClick = [this] { events.push_back("Lock.Click:" + std::to_string(chkLock.Value())); };
  }
  void Form_Load() override { events.push_back("Load"); }
  void Form_Activate() override { events.push_back("Activate"); }
  // A nonzero cancel keeps the window loaded. Tests turn this on by setting the form's Tag to
  // "keep".
  void Form_QueryUnload(int& cancel, int) override {
    events.push_back("QueryUnload");
    if (Tag() == "keep") cancel = 1;
  }
  void Form_Unload(int&) override { events.push_back("Unload"); }
  // Setting key to 0 swallows Enter, so the focused box receives nothing. The Tab is only queued
  // here and moves the focus after this handler has returned.
  void Form_KeyPress(int& key) override {
    if (key == vbKeyReturn) {
      key = 0;
      SendKeys(vbKeyTab);
    }
  }
};

class FrmOther : public Form {
 public:
  static constexpr const char* kName = "frmOther";
  CommandButton cmdShowProbe{*this, "cmdShowProbe"};
  TextBox txtX{*this, "txtX"};
  FrmOther() : Form("frmOther") {
    // The entry after Show separates what happens inside the call (Load) from what waits for the
    // handler to end (Activate and the focus events).
    cmdShowProbe.onClick = [] {
      form<FrmProbe>().Show();
      events.push_back("after Show");
    };
    // Puts txtX first in the tab order although the button is created first.
    cmdShowProbe.setTabIndex(1);
    txtX.setTabIndex(0);
  }
  void Form_Activate() override { events.push_back("Other.Activate"); }
};

// Googletest builds a new fixture object for each test, so each gets its own Driver. The event log
// is global and outlives the fixture, which is why SetUp has to clear it.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  Driver drv;
  // Looks the window up on each call instead of keeping a reference: after an unload, the next
  // call loads a new instance and an old reference would no longer be valid.
  FrmProbe& probe() { return form<FrmProbe>(); }
};

TEST_F(RuntimeTest, ChangeAndClickRunOnlyOnRealChangesAndNest) {
  // The first access creates the window and logs its Load, so the log is cleared before the part
  // under test.
  drv.run([&] { probe(); });
  events.clear();
  // Setting "1" repeats the design text and the second "2" repeats the first, so neither logs
  // anything. "nest" logs A.Change, then B.Change from within it, and "after" comes last because
  // both handlers run inside setText.
  drv.run([&] {
    probe().txtA.setText("1");  // same text as the design text
    probe().txtA.setText("2");
    probe().txtA.setText("2");
    probe().txtA.setText("3");
    probe().txtA.setText("nest");
    events.push_back("after");
  });
  EXPECT_EQ(events, (std::vector<std::string>{"A.Change:2", "A.Change:3", "A.Change:nest", "B.Change:nested",
                                              "after"}));
  events.clear();
  drv.run([&] {
    // The box goes from 0 to 1 on the first call and fires Click; the second call changes nothing
    // and stays silent.
    probe().chkLock.setValue(1);
    probe().chkLock.setValue(1);
  });
  EXPECT_EQ(events, (std::vector<std::string>{"Lock.Click:1"}));
}

TEST_F(RuntimeTest, OptionGroupsFollowContainersAndNamedGroups) {
  // Turns on one option in each container, so the next step can show which of them a new choice
  // switches off.
  drv.run([&] {
    probe().optEnglish.setValue(true);
    probe().optSmall.setValue(true);
  });
  events.clear();
  drv.run([&] {
    probe().optMetric.setValue(true);
    probe().optMetric.setValue(true);  // already on: nothing
  });
  EXPECT_EQ(events, std::vector<std::string>{"Metric.Click"});
  EXPECT_FALSE(probe().optEnglish.Value());
  EXPECT_TRUE(probe().optSmall.Value()) << "another container is another group";

  // A window can put options of two containers in one group.
  drv.run([&] {
    // A shared group name takes the place of the container rule: turning optLarge on must now
    // clear optMetric on the form as well as optSmall in the frame.
    for (OptionButton* o : {&probe().optEnglish, &probe().optMetric, &probe().optSmall, &probe().optLarge})
      o->setGroup("all");
    probe().optLarge.setValue(true);
  });
  EXPECT_FALSE(probe().optMetric.Value());
  EXPECT_FALSE(probe().optSmall.Value());
}

TEST_F(RuntimeTest, ActivationRunsAfterTheHandlerThatCausedIt) {
  drv.start<FrmOther>();
  events.clear();
  // Show loads the window at once, so Load comes before "after Show". Activation and the first
  // focus are held until the click handler returns.
  drv.click("frmOther", "cmdShowProbe");
  EXPECT_EQ(events, (std::vector<std::string>{"Load", "after Show", "Activate", "A.GotFocus"}));
  EXPECT_EQ(drv.activeForm(), "frmProbe");

  // Clicking into the other window activates it; a message box shown and closed activates nothing.
  events.clear();
  drv.activate("frmOther");
  // The focus leaves the first window's box, so its LostFocus check runs.
  EXPECT_EQ(events, (std::vector<std::string>{"Other.Activate", "A.LostFocus"}));
  events.clear();
  // The expected box has to be scripted before the code that shows it runs; the Driver answers
  // from this script and fails the test on a box it was not told about.
  drv.expectBox("Hello", "T");
  drv.run([] { MsgBox("Hello", vbOKOnly, "T"); });
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(drv.activeForm(), "frmOther");

  // Hiding the active window hands activation to the most recently active visible one.
  drv.activate("frmProbe");
  events.clear();
  drv.run([&] { probe().Hide(); });
  EXPECT_EQ(drv.activeForm(), "frmOther");
  EXPECT_EQ(events, std::vector<std::string>{"Other.Activate"});
}

TEST_F(RuntimeTest, RefusingLostFocusKeepsTheFocusAndSwallowsTheClick) {
  drv.start<FrmProbe>();
  probe().refuseA = true;
  events.clear();
  drv.expectBox("Bad entry", "ZELK Quorvane System");
  // The click first tries to move the focus to cmdGo. That runs txtA's LostFocus, which shows the
  // box and takes the focus back, so the button never gets its Click and tryClick returns false.
  EXPECT_FALSE(drv.tryClick("frmProbe", "cmdGo"));
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "A.GotFocus"}));
  EXPECT_EQ(drv.focused(), "frmProbe.txtA");

  // The same click with the refusal off shows the normal order: the old control loses the focus
  // before the new one is clicked. cmdGo has no GotFocus handler, so nothing is logged between the
  // two.
  probe().refuseA = false;
  events.clear();
  drv.click("frmProbe", "cmdGo");
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "Go.Click"}));
}

TEST_F(RuntimeTest, TabSkipsHiddenDisabledAndNoTabStopButNotLocked) {
  drv.start<FrmProbe>();
  EXPECT_EQ(drv.focused(), "frmProbe.txtA");
  drv.run([&] {
    // A disabled box cannot take the focus, while a locked one can and merely refuses edits. Tab
    // from txtA must therefore pass txtB and stop at txtC.
    probe().txtB.setEnabled(false);
    probe().txtC.setLocked(true);
  });
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmProbe.txtC");
  drv.run([&] {
    probe().txtB.setEnabled(true);
    probe().txtA.setTabStop(false);
    // With the options, the check box and txtA out of the tab order, only the two other boxes and
    // the button remain as stops. The list type is spelled out because the elements are pointers
    // to different classes.
    for (Control* c : std::initializer_list<Control*>{&probe().optEnglish, &probe().optMetric, &probe().optSmall,
                                                      &probe().optLarge, &probe().chkLock})
      c->setTabStop(false);
  });
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmProbe.cmdGo");
  // Hiding txtC leaves txtB and cmdGo. Tab from cmdGo wraps round past txtA to txtB, and Shift+Tab
  // from there wraps back the other way to cmdGo.
  drv.run([&] { probe().txtC.setVisible(false); });
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmProbe.txtB");
  drv.shiftTab();
  EXPECT_EQ(drv.focused(), "frmProbe.cmdGo");
  // SetFocus on a hidden or disabled control does nothing.
  drv.run([&] {
    probe().txtC.SetFocus();
    probe().txtB.setEnabled(false);
    probe().txtB.SetFocus();
  });
  EXPECT_EQ(drv.focused(), "frmProbe.cmdGo");
}

TEST_F(RuntimeTest, TypingHonoursMaxLengthLockedAndEnterAsQueuedTab) {
  drv.start<FrmProbe>();
  // The box holds at most three characters, so "12345" ends as "123": characters beyond the limit
  // are dropped one by one and do not replace earlier ones.
  drv.fill("frmProbe", "txtA", "12345");
  EXPECT_EQ(probe().txtA.Text(), "123");
  drv.key(vbKeyBack);
  EXPECT_EQ(probe().txtA.Text(), "12");
  events.clear();
  // Enter goes through Form_KeyPress, which zeroes it and queues a Tab; the focus then moves from
  // index 0 to index 1.
  drv.enter();
  EXPECT_EQ(probe().txtA.Text(), "12") << "Enter inserts nothing";
  EXPECT_EQ(drv.focused(), "frmProbe.txtB");
  // The lock is set while txtB already has the focus, so the typed keys do reach the box and are
  // refused there.
  drv.run([&] { probe().txtB.setLocked(true); });
  drv.typeKeys("xy");
  EXPECT_EQ(probe().txtB.Text(), "");

  // A queued key waits for the handler that queued it to return.
  events.clear();
  // The focus is in txtB at this point. "handler end" coming first proves that SendKeys queues the
  // key and does not process it on the spot.
  drv.run([&] {
    SendKeys(vbKeyTab);
    events.push_back("handler end");
  });
  EXPECT_EQ(events, (std::vector<std::string>{"handler end", "B.LostFocus", "C.GotFocus"}));
}

TEST_F(RuntimeTest, DoubleClickReachesOnlyUncoveredControls) {
  drv.start<FrmProbe>();
  int dbl = 0;
  drv.run([&] {
    // Both boxes get the same rectangle, so txtC hides the whole of txtB from the mouse.
    probe().txtB.Move(10, 10, 100, 20);
    probe().txtC.Move(10, 10, 100, 20);  // made later: lies over txtB
    probe().txtB.onDblClick = [&] { ++dbl; };
  });
  EXPECT_FALSE(drv.tryDblClick("frmProbe", "txtB"));
  // A hidden control covers nothing, so the same double-click now gets through. The count of 1
  // afterwards also shows that the blocked attempt never called the handler.
  drv.run([&] { probe().txtC.setVisible(false); });
  EXPECT_TRUE(drv.dblClick("frmProbe", "txtB"));
  EXPECT_EQ(dbl, 1);
  // A label lies beneath the boxes whatever its order.
  drv.run([&] {
    probe().lblPrompt.Move(0, 0, 200, 50);
    // ZOrder(0) asks for the front, yet the label must still not cover txtB, although its
    // rectangle encloses the box.
    probe().lblPrompt.ZOrder(0);
  });
  EXPECT_TRUE(drv.dblClick("frmProbe", "txtB"));
}

TEST_F(RuntimeTest, TimerHandlerIsNeverReenteredAndHeldTicksCollapse) {
  drv.start<FrmProbe>();
  int ticks = 0;
  int depth = 0;
  int maxDepth = 0;
  drv.run([&] {
    probe().Timer1.onTimer = [&] {
      ++ticks;
      // depth is raised on entry and lowered only after the wait, so a tick delivered during the
      // wait would push maxDepth to 2.
      maxDepth = std::max(maxDepth, ++depth);
      // Only the first tick waits. If each one did, the held tick would start another wait and the
      // counts below would not hold.
      if (ticks == 1) YieldWait(1.0);  // five intervals fall due meanwhile
      --depth;
    };
    probe().Timer1.setEnabled(true);
  });
  // The first tick comes at 0.2 s and its wait lasts until 1.2 s. The ticks due at 0.4, 0.6, 0.8,
  // 1.0 and 1.2 s collapse into a single call, giving 2 in all. A further 0.2 s then brings one
  // more.
  drv.advance(0.2);
  EXPECT_EQ(ticks, 2) << "the held ticks run once, right after the handler";
  EXPECT_EQ(maxDepth, 1);
  drv.advance(0.2);
  EXPECT_EQ(ticks, 3);
  drv.run([&] { probe().Timer1.setEnabled(false); });
  drv.advance(5);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RuntimeTest, YieldingWaitRunsOnTheVirtualClock) {
  drv.start<FrmProbe>();
  int ticks = 0;
  drv.run([&] {
    probe().Timer1.onTimer = [&] { ++ticks; };
    probe().Timer1.setEnabled(true);
  });
  // The wait moves a simulated clock, so the elapsed time can be compared exactly: 0.3 s is 300000
  // microseconds. With a 200 ms interval one tick falls inside it, and the next, at 400 ms, does
  // not.
  const auto before = drv.host().nowUs();
  drv.run([] { YieldWait(0.3); });
  EXPECT_EQ(drv.host().nowUs() - before, 300000);
  EXPECT_EQ(ticks, 1);
}

TEST_F(RuntimeTest, ErrorGuardClosesFilesShowsTheErrorAndKeepsRunning) {
  drv.start<FrmProbe>();
  const std::string path = AppFile("\\saved.txt");
  // Leaves a complete file on disk first, so the interrupted save later has earlier content it
  // could damage.
  drv.run([&] {
    files().open(1, path, OpenMode::Output);
    files().printLine(1, "old");
    files().close(1);
  });
  drv.expectBox("Error 53\rFile not found", "ZELK Quorvane System");
  drv.run([&] {
    // File 1 is still open for output when opening the missing file raises the error. The error
    // leaves the handler, and the guard around it closes the open files and shows the scripted
    // box.
    files().open(1, path, OpenMode::Output);
    files().printLine(1, "half");
    files().open(2, AppFile("\\missing.txt"), OpenMode::Input);
  });
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_FALSE(files().isOpen(2));
  drv.run([&] {
    files().open(1, path, OpenMode::Input);
    EXPECT_EQ(files().lineInput(1), "old") << "the interrupted save left the old file";
    files().close(1);
  });
  // A click that still works shows that the error ended one handler and not the program.
  drv.click("frmProbe", "cmdGo");
  EXPECT_FALSE(drv.ended());
}

TEST_F(RuntimeTest, UnloadCanBeCancelledAndTheNextAccessIsAFreshInstance) {
  drv.start<FrmProbe>();
  drv.run([&] {
    // The tag makes QueryUnload cancel the first close. The typed text marks this instance, so a
    // later empty box proves that a new one was loaded.
    probe().setTag("keep");
    probe().txtB.setText("typed");
  });
  drv.close("frmProbe");
  EXPECT_TRUE(drv.formVisible("frmProbe"));
  drv.run([&] { probe().setTag(""); });
  events.clear();
  drv.close("frmProbe");
  EXPECT_EQ(events, (std::vector<std::string>{"QueryUnload", "Unload"}));
  EXPECT_FALSE(drv.loaded("frmProbe"));
  // Reading the text loads the window again without showing it, which is why the next check still
  // finds it invisible.
  EXPECT_EQ(drv.text("frmProbe", "txtB"), "") << "reading a control loads a fresh instance";
  EXPECT_FALSE(drv.formVisible("frmProbe"));

  // A handler may unload its own window and go on running.
  bool after = false;
  drv.run([&] {
    // This call works on the instance the read above has just loaded. The statement after Unload
    // must still run, so unloading may not cut off the handler in progress.
    probe().Unload();
    after = true;
  });
  EXPECT_TRUE(after);
}

TEST_F(RuntimeTest, StrictMessageBoxScript) {
  // The Driver reports script mismatches as ordinary googletest failures. EXPECT_NONFATAL_FAILURE
  // catches each one and checks its text, so a mismatch passes here and a missing report fails.
  EXPECT_NONFATAL_FAILURE(drv.run([] { MsgBox("Surprise", vbOKOnly, "T"); }), "unexpected message box");
  drv.expectBox("Save?", "T", MsgButtons::YesNo, vbYes);
  EXPECT_NONFATAL_FAILURE(drv.run([] { MsgBox("Save it?", vbYesNo, "T"); }), "message box text");
  // Text, title and buttons all match; only the scripted answer is wrong, because an OK box has no
  // Yes button.
  drv.expectBox("Ok", "T", MsgButtons::OK, vbYes);
  EXPECT_NONFATAL_FAILURE(drv.run([] { MsgBox("Ok", vbOKOnly, "T"); }), "does not offer");
  drv.expectBox("Save?", "T", MsgButtons::YesNo, vbNo);
  // Starts at a value the scripted answer cannot produce, so vbNo at the end must have come from
  // the box.
  MsgResult r = vbOK;
  drv.run([&] { r = MsgBox("Save?", vbYesNo + vbDefaultButton2, "T"); });
  EXPECT_EQ(r, vbNo);
  // vbDefaultButton2 selects the second button, which is No in a Yes/No box.
  EXPECT_EQ(drv.boxes().back().defaultButton, vbNo);
}

// A window with two serial controls. MSComm1 gathers what its receive event delivers, and MSComm2
// is there to compete for ports.
class FrmComm : public Form {
 public:
  static constexpr const char* kName = "frmComm";
  MSComm MSComm1{*this, "MSComm1"};
  MSComm MSComm2{*this, "MSComm2"};
  std::string received;
  FrmComm() : Form("frmComm") {
    // With a threshold of 1 a single received byte is enough to raise the receive event.
    MSComm1.setRThreshold(1);
    MSComm1.onComm = [this] {
      // Input takes the waiting bytes out of the buffer, so each event appends only what is new.
      if (MSComm1.CommEvent() == comEvReceive) received += MSComm1.Input();
    };
  }
};

TEST_F(RuntimeTest, SerialOutputInputAndReceiveEvents) {
  auto writer = drv.attachPellicor(2);
  // Holds the second reply back for 0.4 s. It is still outstanding after the handler ends and
  // arrives within the 0.5 s advance further down.
  writer->outcomeDelayUs = 400000;
  drv.host().makeBusy(3);
  auto& f = drv.start<FrmComm>();
  std::string immediate;
  drv.run([&] {
    f.MSComm1.setCommPort(2);
    f.MSComm1.setPortOpen(true);
    // The frame is one letter, 84 filler bytes and a carriage return, 86 bytes in all, matching
    // the size checked below.
    std::string frame = "A";
    frame += std::string(84, '\x01');
    frame += "\r";
    f.MSComm1.Output(frame);
    // Reading here empties the buffer before the handler returns, so the acknowledgement raises no
    // receive event and f.received stays empty.
    immediate = f.MSComm1.Input();  // read at once: the reply is already there
  });
  EXPECT_EQ(immediate, "Got It Rux");
  ASSERT_EQ(writer->frames.size(), 1u);
  EXPECT_EQ(writer->frames[0].size(), 86u);
  EXPECT_EQ(f.received, "");
  drv.advance(0.5);
  EXPECT_EQ(f.received, "Written It") << "arrivals come as the receive event";

  // Open errors: missing, busy, held by another control; Output and Input on a closed port.
  auto openFails = [&](int port) {
    bool failed = false;
    drv.run([&] {
      // Catching the error inside the handler keeps it from the runtime's guard, which would show
      // a message box the script does not expect.
      try {
        f.MSComm2.setCommPort(port);
        f.MSComm2.setPortOpen(true);
      } catch (const Error&) {
        failed = true;
      }
    });
    return failed;
  };
  // Port 1 has no device, port 3 was marked busy, and port 2 is still held by MSComm1.
  EXPECT_TRUE(openFails(1));
  EXPECT_TRUE(openFails(3));
  EXPECT_TRUE(openFails(2));
  drv.run([&] {
    // Closing first serves two checks: Output and Input must raise on a closed port, and port 2
    // must be free for MSComm2 afterwards.
    f.MSComm1.setPortOpen(false);
    EXPECT_THROW(f.MSComm1.Output("x"), Error);
    EXPECT_THROW(f.MSComm1.Input(), Error);
  });
  EXPECT_FALSE(openFails(2)) << "a closed port can be opened by another control";
}

// A process that ends without stopping the runtime, a port still open: the windows
// go with the runtime, and their serial controls still find the list of ports held
// that they leave. (The sanitizer build shows a fault there as a failed exit.)
TEST(RuntimeTeardown, AnExitWithAPortOpenLetsGoOfItCleanly) {
  // EXPECT_EXIT runs the block in a child process. The Driver there is never deleted, so its
  // folder is removed by hand. The exit code is 0 only if the port was really open at the end,
  // which keeps the test from passing without its precondition.
  EXPECT_EXIT(
      {
        // Kept to the end of the process on purpose, reachable for the leak checker.
        static Driver* drv = new Driver;
        drv->attachPellicor(2);
        FrmComm& f = drv->start<FrmComm>();
        drv->run([&] {
          f.MSComm1.setCommPort(2);
          f.MSComm1.setPortOpen(true);
        });
        std::filesystem::remove_all(drv->host().programFolder().parent_path());
        std::exit(f.MSComm1.PortOpen() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RuntimeTest, EndStopsTheProgramFromInsideAWait) {
  drv.start<FrmProbe>();
  bool after = false;
  drv.run([&] {
    // The timer fires 0.2 s into the 1 s wait, so End runs while the outer handler is suspended.
    // That handler must not resume, which leaves after false.
    probe().Timer1.onTimer = [] { End(); };
    probe().Timer1.setEnabled(true);
    YieldWait(1.0);
    after = true;
  });
  EXPECT_TRUE(drv.ended());
  EXPECT_FALSE(after);
}

}  // namespace

namespace {

// Its one control is a label, which cannot take the focus, so the window itself receives the focus
// events.
class FrmBare : public Form {
 public:
  static constexpr const char* kName = "frmBare";
  Label lblOnly{*this, "lblOnly"};
  FrmBare() : Form(kName) {}
  void Form_GotFocus() override { events.push_back("Bare.GotFocus"); }
  void Form_LostFocus() override { events.push_back("Bare.LostFocus"); }
};

TEST_F(RuntimeTest, AWindowShownBeforeTheActiveOneUnloadsItselfTakesOver) {
  drv.start<FrmBare>();   // the previously active window
  drv.start<FrmOther>();
  events.clear();
  // Show only queues the probe's activation. When frmOther then unloads itself, the queued window
  // must win over frmBare, although frmBare was active more recently than the probe.
  drv.run([&] {
    form<FrmProbe>().Show();
    form<FrmOther>().Unload();
  });
  EXPECT_EQ(drv.activeForm(), "frmProbe");
  EXPECT_NE(std::find(events.begin(), events.end(), "Activate"), events.end());
}

TEST_F(RuntimeTest, ClickingIntoAnotherWindowRunsARefusingCheckOnce) {
  drv.start<FrmOther>();
  drv.start<FrmProbe>();
  probe().refuseA = true;
  events.clear();
  drv.expectBox("Bad entry", "ZELK Quorvane System");  // once: a second box fails the test
  // This click would both activate another window and move the focus to its button, two occasions
  // for txtA's check to run. The refusal has to stop both at once, leaving focus and activation
  // with the probe.
  EXPECT_FALSE(drv.tryClick("frmOther", "cmdShowProbe"));
  EXPECT_EQ(drv.focused(), "frmProbe.txtA");
  EXPECT_EQ(drv.activeForm(), "frmProbe");
  EXPECT_EQ(std::count(events.begin(), events.end(), "A.LostFocus"), 1);
}

TEST_F(RuntimeTest, OnlyAWindowWithoutFocusableControlsHoldsTheFocusItself) {
  drv.start<FrmProbe>();
  events.clear();
  drv.start<FrmBare>();
  // frmBare gets its own GotFocus because nothing inside it can. On the way back the probe logs
  // Activate before frmBare loses the focus, and the focus goes to txtA, not to the probe form.
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "Bare.GotFocus"}));
  events.clear();
  drv.activate("frmProbe");
  EXPECT_EQ(events, (std::vector<std::string>{"Activate", "Bare.LostFocus", "A.GotFocus"}));
}

TEST_F(RuntimeTest, AnOptionGroupIsOneTabStop) {
  drv.start<FrmProbe>();
  // Chooses the second option of its group, so the stop at optMetric shows that Tab goes to the
  // chosen option and not simply to the first.
  drv.run([&] { probe().optMetric.setValue(true); });
  drv.focus("frmProbe", "cmdGo");
  std::vector<std::string> stops;
  // Four tabs from cmdGo stop at the chosen optMetric, at optSmall as the first of a group with
  // nothing chosen, at chkLock, and then wrap round to txtA.
  for (int i = 0; i < 4; ++i) {
    drv.tab();
    stops.push_back(drv.focused());
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"frmProbe.optMetric", "frmProbe.optSmall", "frmProbe.chkLock",
                                             "frmProbe.txtA"}));
}

TEST_F(RuntimeTest, TabGoesOnByTabIndexFromAControlThatIsNoStop) {
  drv.start<FrmProbe>();
  // Without a tab stop the box can still be focused by a click. Tab must then go on from its index
  // 1 to txtC at index 2 and not start over at txtA.
  drv.run([&] { probe().txtB.setTabStop(false); });
  drv.click("frmProbe", "txtB");
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmProbe.txtC");
}

TEST_F(RuntimeTest, ACheckThatHidesTheNextStopSendsTheFocusOn) {
  drv.start<FrmProbe>();
  drv.run([&] {
    // Replaces the window's own handler. The next stop vanishes while the focus is on its way
    // there, so the target has to be worked out again after LostFocus; no B.GotFocus may appear.
    probe().txtA.onLostFocus = [&] {
      events.push_back("A.LostFocus");
      probe().txtB.setVisible(false);
    };
  });
  events.clear();
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmProbe.txtC");
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "C.GotFocus"}));
}

TEST_F(RuntimeTest, NoReceiveEventAfterThePortWasClosed) {
  drv.attachPellicor(2);
  auto& f = drv.start<FrmComm>();
  bool handled = false;
  drv.run([&] {
    f.MSComm1.onComm = [&] { handled = true; };
    f.MSComm1.setCommPort(2);
    f.MSComm1.setPortOpen(true);
    // The reply is already waiting when the port is closed, but its event could run only after
    // this handler. By then the port is closed and the event must be dropped.
    f.MSComm1.Output("A" + std::string(84, '\x01') + "\r");  // acknowledged at once
    f.MSComm1.setPortOpen(false);
  });
  drv.advance(1);
  EXPECT_FALSE(handled);
}

}  // namespace

namespace {

// Builds an 86-byte frame: the letter, 83 fill bytes, a check byte and a carriage return. The
// check byte makes the sum of all bytes a multiple of 256, which a validating device requires.
std::string validFrame(char fill) {
  std::string frame = "A" + std::string(83, fill);
  // Counts the leading letter and the final carriage return (13) up front, so the loop starts at
  // index 1. For fill 2 the sum is 65 + 13 + 166 = 244 and the check byte is 12.
  unsigned sum = 'A' + 13;
  for (size_t i = 1; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
  // The outer remainder covers a sum that is already a multiple of 256, where 256 - 0 must become
  // 0.
  frame += static_cast<char>((256 - sum % 256) % 256);
  frame += '\r';
  return frame;
}

TEST_F(RuntimeTest, ASendLoopThatNeverYieldsStillSeesLateReplies) {
  auto writer = drv.attachPellicor(2);
  writer->ackDelayUs = 400000;  // longer than a few frames on the wire
  writer->validate = true;
  auto& f = drv.start<FrmComm>();
  int passes = 0;
  std::string got;
  drv.run([&] {
    f.MSComm1.setCommPort(2);
    f.MSComm1.setPortOpen(true);
    f.MSComm1.Output("A" + std::string(84, '\x01') + "\r");  // does not sum to 0: ignored
    // Nothing in the loop yields, so time passes only through the frames being sent. The limit of
    // 100 turns a reply that never shows up into a failed check instead of an endless loop.
    while (got.find("Got It Rux") == std::string::npos && passes < 100) {
      ++passes;
      f.MSComm1.Output(validFrame('\x02'));
      got += f.MSComm1.Input();
    }
  });
  EXPECT_NE(got.find("Got It Rux"), std::string::npos);
  // More than one pass proves that the reply was really late and not there at the first read.
  EXPECT_GT(passes, 1);
  EXPECT_LT(passes, 100);

  // A device may also speak on its own.
  f.received.clear();
  // Replaces the form's handler with one that reads on any event. The long advance then drains
  // what the loop left behind, so the text checked last can only be the device's own.
  drv.run([&] { f.MSComm1.onComm = [&] { f.received += f.MSComm1.Input(); }; });
  drv.advance(5);  // the outcomes of the acknowledged frames
  f.received.clear();
  drv.serialArrive(2, "Written It", 0.1);
  drv.advance(0.2);
  EXPECT_EQ(f.received, "Written It");
}

TEST_F(RuntimeTest, RepliesLeaveTheDeviceInTheOrderItSentThem) {
  // Each frame is acknowledged in two halves 1 ms apart; the first half of the
  // second acknowledgement must not overtake the second half of the first.
  auto writer = drv.attachPellicor(2);
  // Splits "Got It Rux" into "Got I" and "t Rux".
  writer->splitAckAt = 5;
  // Empty outcomes keep the second kind of reply out of the stream, leaving only acknowledgements
  // in the reads.
  writer->outcomes.assign(4, "");
  auto& f = drv.start<FrmComm>();
  std::vector<std::string> reads;
  drv.run([&] {
    f.MSComm1.setCommPort(2);
    f.MSComm1.setPortOpen(true);
    // Each read finds the second half of the previous acknowledgement followed by the first half
    // of the current one. After three frames one "t Rux" is left over, and it opens the text
    // received later.
    for (int i = 0; i < 3; ++i) {
      f.MSComm1.Output(validFrame('\x02'));
      reads.push_back(f.MSComm1.Input());
    }
  });
  EXPECT_EQ(reads, (std::vector<std::string>{"Got I", "t RuxGot I", "t RuxGot I"}));

  // Bytes the device sends on its own wait behind a reply still on its way.
  f.received.clear();
  drv.serialArrive(2, "No Write", 0.3);
  // This text has no delay of its own, yet it must arrive after the one sent with 0.3 s.
  drv.serialArrive(2, "Written It");
  drv.advance(0.5);
  EXPECT_EQ(f.received, "t RuxNo WriteWritten It");
}

}  // namespace

namespace {

// Both click handlers unload the window they belong to, so the control being clicked goes away in
// the middle of the gesture.
class FrmClosing : public Form {
 public:
  static constexpr const char* kName = "frmClosing";
  CommandButton cmdClose{*this, "cmdClose"};
  ListBox lstPick{*this, "lstPick"};
  FrmClosing() : Form(kName) {
    cmdClose.onClick = [this] { Unload(); };
    // Gives the list a row at index 0 for the double-click to land on.
    lstPick.AddItem("only");
    lstPick.onClick = [this] { Unload(); };
  }
};

TEST_F(RuntimeTest, ADoubleClickWhoseFirstClickClosesTheWindowStopsThere) {
  drv.start<FrmClosing>();
  // A double-click starts with an ordinary click. That click unloads the window, so the runtime
  // must notice the control is gone before it goes on, and reports false.
  EXPECT_FALSE(drv.runtime().userDblClick(drv.control("frmClosing", "cmdClose")));
  EXPECT_FALSE(drv.loaded("frmClosing"));
  drv.start<FrmClosing>();
  EXPECT_FALSE(drv.runtime().userListDblClick(drv.control("frmClosing", "lstPick"), 0));
  EXPECT_FALSE(drv.loaded("frmClosing"));
}

TEST_F(RuntimeTest, EndEndsEvenWhenASaveCannotBeCommitted) {
  drv.start<FrmProbe>();
  const std::filesystem::path folder = drv.host().programFolder() / "Kestrum";
  std::filesystem::create_directories(folder);
  // The file is left open, so End has to close it, and closing is the point where the save is
  // committed. Neither the ending nor the release of file number 1 may depend on that succeeding.
  drv.run([&] {
    files().open(1, (folder / "001 A.txt").string(), OpenMode::Output);
    files().printLine(1, "line");
    std::filesystem::remove_all(folder);  // the rename at the end must fail
    End();
  });
  EXPECT_TRUE(drv.ended());
  EXPECT_FALSE(files().isOpen(1));
}

}  // namespace

namespace {

// Under AddressSanitizer a window's timer that reached the freed timer list while the
// program's statics were torn down ended the process with an error.
TEST_F(RuntimeTest, AProgramThatEndsWithoutStopTearsItsWindowsDownCleanly) {
  // In this style googletest starts the program afresh for the child process instead of carrying
  // on from a fork of the running one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        drv.run([&] {
          // The timer is running and the window visible when std::exit is called. That call
          // destroys statics but not the fixture's Driver, so the windows go without a regular
          // stop.
          probe().Timer1.setEnabled(true);
          probe().Show();
        });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
