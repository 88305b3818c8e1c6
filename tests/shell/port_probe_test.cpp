// The start-up search for the tag writer, driven against simulated ports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "probe_fixture.h"
#include "shell/coffee_only_selector.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Runs the start-up window's port search on simulated ports and simulated time. A test puts
// devices on ports through ProbeRun, calls start() to load the window, then lets time pass with
// advance() or runProbe(). The finished timer ticks are collected in run.ticks with their label,
// port number and bar state, and the shared staging module holds the port number and the last free
// port. Message boxes are announced before the step that raises them, and hooks on a port's writes
// look at the window in the middle of a check.
const std::string kNoPorts = "No Serial Ports Available !\rProceed Without Pellicor ?";
const std::string kNotDetected = "Pellicor Not Detected !\rProceed Without Pellicor ?";

// Returns a set, so the order in which the directory lists its files does not matter.
std::set<std::string> filesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(PortProbe, LoadStartsTheSearchOnPortOne) {
  ProbeRun run;
  run.start();
  FrmSwitchboard& sb = *run.sb;
  EXPECT_EQ(sb.lblPort.Caption(), "Searching For Available Port");
  EXPECT_EQ(modPellicor().CommPortNumber, 1);
  // This spelling is the stored value itself, so the test has to match it letter for letter.
  EXPECT_EQ(modPellicor().Units.str(), "Englsh");
  EXPECT_TRUE(sb.Timer1.Enabled());
  EXPECT_EQ(sb.Timer1.Interval(), 200);
  // Centred on the outer width of the window.
  EXPECT_EQ(sb.Image2.Left(), (sb.Width() - sb.Image2.Width()) / 2);
  EXPECT_EQ(sb.ProgressBar1.Left(), (sb.Width() - sb.ProgressBar1.Width()) / 2);
  EXPECT_EQ(sb.ProgressBar1.Max(), 100);

  // 0.19 s falls just short of the 200 ms interval.
  run.drv.advance(0.19);
  EXPECT_TRUE(run.ticks.empty()) << "the first port is checked one interval after the start";
}

// With no port to open, a tick takes one step: tick 1 labels port 1 and leaves the number at 2,
// and tick 5 leaves it at 6. The sixth tick finds the ports used up and asks the question.
TEST(PortProbe, NoPortsAtAllEndsOnTheSixthTick) {
  ProbeRun run;
  run.start();
  for (int tick = 1; tick <= 5; ++tick) {
    run.drv.advance(0.2);
    ASSERT_EQ(run.ticks.size(), static_cast<size_t>(tick));
    EXPECT_EQ(run.ticks.back().label, "Checking Port  " + std::to_string(tick) + ". Please Wait");
    EXPECT_EQ(run.ticks.back().port, tick + 1);
    EXPECT_TRUE(run.drv.boxes().empty()) << "a missing port shows nothing";
  }
  run.drv.expectBox(kNoPorts, kTitle);
  run.drv.advance(0.2);
  EXPECT_EQ(modPellicor().CommPortNumber, 6);
  EXPECT_EQ(run.sb->lblPort.Caption(), "");
  EXPECT_FALSE(run.sb->Timer1.Enabled());
  EXPECT_FALSE(run.sb->ProgressBar1.Visible());
  // Five seconds would be 25 more intervals if the timer were still running.
  run.drv.advance(5);
  EXPECT_EQ(run.ticks.size(), 6u) << "nothing restarts the probe";
}

TEST(PortProbe, FindsTheWriterAfterTwoFreePorts) {
  ProbeRun run;
  auto free1 = run.silent(1);
  auto free2 = run.silent(2);
  auto writer = run.pellicor(3);
  run.start();
  run.runProbe();

  EXPECT_EQ(run.labels(), (std::vector<std::string>{"Comm Port 1 Available", "Comm Port 2 Available",
                                                    "ZELK Quorvane Pellicor Detected on Comm 3"}));
  EXPECT_EQ(modPellicor().CommPortNumber, 3);
  // The later free port replaces the earlier one: 1 after the first check, then 2.
  EXPECT_EQ(modPellicor().AvailablePort, 2);
  EXPECT_EQ(modPellicor().InputLine, "");
  EXPECT_FALSE(run.sb->Timer1.Enabled());
  EXPECT_FALSE(run.sb->ProgressBar1.Visible());
  EXPECT_FALSE(run.sb->MSCommTest.PortOpen());
  EXPECT_TRUE(files().isOpen(2)) << "the port-number file stays open after the writer is found";

  // A silent port: 25 identify passes back to back, then 75 modem passes of 0.3 s.
  for (auto& port : {free1, free2}) {
    EXPECT_EQ(port->opens, 1);
    EXPECT_EQ(port->allBytes, [] {
      std::string expected;
      for (int i = 0; i < 25; ++i) expected += kIdentifyQuery;
      for (int i = 0; i < 75; ++i) expected += kModemQuery;
      return expected;
    }());
  }
  // Taking the fixed offset and the 0.2 s timer interval off the tick's end leaves the length of
  // port 1's check in seconds. The 75 modem passes of 0.3 s account for the lower bound, 22.5.
  const double firstTick = (run.ticks[0].endUs - 1'000'000 - 200'000) / 1e6;
  EXPECT_GE(firstTick, 22.5);
  EXPECT_LT(firstTick, 24.0);

  // The query goes out as eleven one-byte writes and is answered at once.
  ASSERT_EQ(writer->writes.size(), 11u);
  // The size assertion above keeps writes[i] in range if fewer bytes went out.
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(writer->writes[i], kIdentifyQuery.substr(i, 1)) << "byte " << i + 1;
  // The simulated host still reports the settings although the control has closed the port by now.
  EXPECT_EQ(run.drv.host().lastSettings(3), "9600,N,8,1");
  EXPECT_EQ(run.sb->MSCommTest.InputLen(), 0);
  EXPECT_EQ(run.sb->MSCommTest.RThreshold(), 1);
  EXPECT_EQ(run.sb->MSCommTest.SThreshold(), 0);
  EXPECT_EQ(run.sb->MSCommTest.OutBufferSize(), 512);

  run.drv.advance(30);
  EXPECT_EQ(run.ticks.size(), 3u);
  EXPECT_EQ(writer->opens, 1);
}

TEST(PortProbe, ProgressBarCountsThePassesOfTheCheck) {
  ProbeRun run;
  auto port = run.silent(1);
  std::vector<int> atIdentify, atModem;
  std::vector<bool> shown;
  // The identify query goes out a byte at a time, so its "A" serves as the sampling point, met
  // once in each of the 25 passes. The modem query arrives as one write and is compared whole.
  port->onWrite = [&](const std::string& bytes) {
    if (bytes == "A") {
      atIdentify.push_back(run.sb->ProgressBar1.Value());
      shown.push_back(run.sb->ProgressBar1.Visible());
    }
    if (bytes == kModemQuery) atModem.push_back(run.sb->ProgressBar1.Value());
  };
  run.pellicor(2);
  run.start();
  EXPECT_FALSE(run.sb->ProgressBar1.Visible());
  run.runProbe();
  ASSERT_EQ(run.ticks.size(), 2u);

  // The first modem query goes out while the bar still stands at 50 from the identify stage; the
  // later ones see 2 to 75. That makes 1 + 74 = 75 samples, one per pass. The final 76 is reached
  // after the last query, so it shows up in the tick's record instead.
  std::vector<int> identify, modem{50};
  for (int v = 2; v <= 50; v += 2) identify.push_back(v);
  for (int v = 2; v <= 75; ++v) modem.push_back(v);
  EXPECT_EQ(atIdentify, identify);
  EXPECT_EQ(atModem, modem) << "the modem stage counts 1 to 76, one per pass";
  EXPECT_EQ(shown, std::vector<bool>(25, true));
  EXPECT_EQ(run.ticks[0].bar, 76);
  EXPECT_TRUE(run.ticks[0].barShown) << "a free port leaves the bar as it stands";
  EXPECT_FALSE(run.sb->ProgressBar1.Visible()) << "hidden once the writer is found";
}

// Each row: what the device on port 1 answers, and how port 1 comes out. The
// writer waits on port 2.
enum class Outcome { Writer, DataCollector, Programmer, Free, Modem };
struct ReplyCase {
  const char* name;
  std::string identify;
  std::string modem;
  // In microseconds: 400'000 is 0.4 s.
  std::int64_t identifyDelayUs;
  Outcome outcome;
  // Counts whole queries, not the single bytes they are sent as.
  int identifyQueries;
  int modemQueries;
};

// The rows fix the order of precedence: VEXO wins over PROG, and PROG over WRIT, wherever they
// stand in the reply and in either case. They also fix the shortest reply: "WRI" is ignored while
// "writ" counts, and in the modem stage "K" is ignored while "OK" counts. The late writer answers
// after the quick identify passes are over, so its text is taken as a modem-stage reply without
// OK, and the port comes out free.
TEST(PortProbe, RepliesAreToldApart) {
  const std::vector<ReplyCase> cases = {
      {"writer", "PELLICOR WRIT V2", "", 0, Outcome::Writer, 1, 0},
      {"writer in lower case", "writ", "", 0, Outcome::Writer, 1, 0},
      {"data collector", "VEXO 1.0", "", 0, Outcome::DataCollector, 1, 0},
      {"data collector before writer", "WRIT VEXO", "", 0, Outcome::DataCollector, 1, 0},
      {"data collector in mixed case", "Vexo", "", 0, Outcome::DataCollector, 1, 0},
      {"programmer", "PROG 1.0", "", 0, Outcome::Programmer, 1, 0},
      {"programmer before writer", "WRIT PROG", "", 0, Outcome::Programmer, 1, 0},
      {"data collector before programmer", "PROG VEXO", "", 0, Outcome::DataCollector, 1, 0},
      {"three characters are no reply", "WRI", "", 0, Outcome::Free, 25, 75},
      {"no token: modem stage at once", "HELLO", "", 0, Outcome::Free, 1, 74},
      {"no token, then a modem", "HELLO", "OK", 0, Outcome::Modem, 1, 1},
      {"modem", "", "OK", 0, Outcome::Modem, 25, 1},
      {"modem in lower case", "", "\r\nok\r\n", 0, Outcome::Modem, 25, 1},
      {"one character in the modem stage is no reply", "", "K", 0, Outcome::Free, 25, 75},
      {"modem stage reply without OK", "", "ERROR", 0, Outcome::Free, 25, 1},
      {"writer answering too late", "PELLICOR WRIT V2", "", 400'000, Outcome::Free, 25, 1},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRun run;
    auto port1 = run.responder(1, c.identify, c.modem, c.identifyDelayUs);
    auto writer = run.pellicor(2);
    std::string labelAtPort2;
    writer->onWrite = [&](const std::string&) {
      // Keeps the caption at the first byte sent to port 2. After a modem, port 2 is checked
      // within the same tick, so the modem label is replaced before that tick is recorded and can
      // be seen only here.
      if (labelAtPort2.empty()) labelAtPort2 = run.sb->lblPort.Caption();
    };
    if (c.outcome == Outcome::Programmer) {
      // The lambda runs while the box is up, which shows that the port is closed and the bar
      // hidden before the user is asked to change the hardware.
      run.drv.expectBox("ZELK Programmer Detected on Comm 1\rPlease Connect The Correct Hardware", kTitle,
                        MsgButtons::OK, vbOK, [&] {
                          EXPECT_FALSE(run.sb->MSCommTest.PortOpen());
                          EXPECT_FALSE(run.sb->ProgressBar1.Visible());
                          EXPECT_EQ(modPellicor().CommPortNumber, 1) << "moves on after OK";
                        });
    }
    run.start();
    run.runProbe();

    EXPECT_EQ(port1->identifyQueries(), c.identifyQueries);
    EXPECT_EQ(port1->modemQueries(), c.modemQueries);
    // The port is opened once for both stages, however many queries are sent.
    EXPECT_EQ(port1->opens, 1);
    EXPECT_EQ(modPellicor().InputLine, "");
    ASSERT_FALSE(run.ticks.empty());
    const std::string found2 = "ZELK Quorvane Pellicor Detected on Comm 2";
    switch (c.outcome) {
      case Outcome::Writer:
        EXPECT_EQ(run.labels(), std::vector<std::string>{"ZELK Quorvane Pellicor Detected on Comm 1"});
        EXPECT_EQ(modPellicor().CommPortNumber, 1);
        // Port 2 is never opened, because the search stops at the first writer.
        EXPECT_EQ(writer->opens, 0);
        break;
      case Outcome::DataCollector:
        EXPECT_EQ(run.labels(),
                  (std::vector<std::string>{
                      "Vexo Data Collector Detected on Comm 1\r\nPlease Connect The Correct Hardware", found2}));
        EXPECT_FALSE(run.ticks[0].barShown);
        // A port with other hardware on it does not count as free.
        EXPECT_EQ(modPellicor().AvailablePort, 0);
        break;
      case Outcome::Programmer:
        // The message box carries the news here, so the caption is still the one set at the start
        // of the check.
        EXPECT_EQ(run.labels(), (std::vector<std::string>{"Checking Port  1. Please Wait", found2}));
        EXPECT_FALSE(run.ticks[0].barShown);
        EXPECT_EQ(modPellicor().AvailablePort, 0);
        break;
      case Outcome::Free:
        EXPECT_EQ(run.labels(), (std::vector<std::string>{"Comm Port 1 Available", found2}));
        EXPECT_EQ(modPellicor().AvailablePort, 1);
        break;
      case Outcome::Modem:
        EXPECT_EQ(run.labels(), std::vector<std::string>{found2}) << "the next port is checked in the same tick";
        EXPECT_EQ(labelAtPort2, "Modem Detected on Comm 1. Please Wait");
        EXPECT_EQ(modPellicor().AvailablePort, 0);
        break;
    }
    if (c.outcome != Outcome::Writer) {
      EXPECT_EQ(modPellicor().CommPortNumber, 2);
    }
  }
}

// How the probe ends when it does not find the writer on ports 1 to 5, or finds
// it only past them.
struct EndCase {
  const char* name;
  // Called before start(), so the ports are in place when the window loads.
  std::function<void(ProbeRun&)> setUp;
  std::string box;    // "" for none
  std::string label;  // at the end
  // May lie one past the last port tried: 6 when the search runs out after port 5, and 7 after
  // port 6.
  int commPort;
  int availablePort;
};

TEST(PortProbe, EndsOfTheSearch) {
  // A vector, not the initializer_list: the list's array dies with the full expression.
  auto silentPorts = [](std::initializer_list<int> list) {
    return [ports = std::vector<int>(list)](ProbeRun& r) {
      for (int p : ports) r.silent(p);
    };
  };
  // The closing question does not depend simply on whether a free port was seen. With port 1 free
  // and port 5 missing, the search ends on port 5 with kNotDetected. With port 5 itself free, the
  // number moves on to 6 and the question is kNoPorts.
  const std::vector<EndCase> cases = {
      {"all five ports free", silentPorts({1, 2, 3, 4, 5}), kNoPorts, "", 6, 5},
      {"port 1 free, the others missing", silentPorts({1}), kNotDetected, "", 5, 1},
      {"port 1 free, the others busy",
       [](ProbeRun& r) {
         r.silent(1);
         for (int p = 2; p <= 5; ++p) {
           r.silent(p);
           // A port that exists but is in use ends the same way as a missing one, as the row above
           // shows.
           r.drv.host().makeBusy(p);
         }
       },
       kNotDetected, "", 5, 1},
      {"only port 5 free", silentPorts({5}), kNoPorts, "", 6, 5},
      {"modem on port 5, port 6 missing, no free port", [](ProbeRun& r) { r.modem(5); }, kNoPorts, "", 7, 0},
      {"modem on port 5, port 6 missing, port 1 free",
       [](ProbeRun& r) {
         // The free port 1 changes the end: the number stays at 6 with kNotDetected, where the row
         // above goes on to 7 with kNoPorts.
         r.silent(1);
         r.modem(5);
       },
       kNotDetected, "", 6, 1},
      {"modem on port 5, port 6 silent",
       [](ProbeRun& r) {
         // Port 6 is tried only because a modem passes the check on to the next port within the
         // same tick. Though silent, it is not recorded as free, so AvailablePort stays 0.
         r.modem(5);
         r.silent(6);
       },
       kNoPorts, "", 6, 0},
      {"modem on port 5, the writer on port 6",
       [](ProbeRun& r) {
         r.modem(5);
         r.pellicor(6);
       },
       "", "ZELK Quorvane Pellicor Detected on Comm 6", 6, 0},
      {"current directory missing",
       [](ProbeRun& r) {
         // The writer on port 1 is not found: a check also opens a port-number file in the current
         // directory, and without that directory the ports count as missing.
         r.pellicor(1);
         r.drv.host().setCurrentDirectory(r.drv.host().programFolder() / "no such folder");
       },
       kNoPorts, "", 6, 0},
      {"current directory is a file",
       [](ProbeRun& r) {
         r.pellicor(1);
         const fs::path plain = r.drv.host().programFolder() / "plain";
         std::ofstream(plain) << "x";
         r.drv.host().setCurrentDirectory(plain);
       },
       kNoPorts, "", 6, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRun run;
    c.setUp(run);
    // An empty text means no box is expected, as in the row where the writer is found on port 6.
    if (!c.box.empty()) run.drv.expectBox(c.box, kTitle);
    run.start();
    run.runProbe();
    EXPECT_FALSE(run.sb->Timer1.Enabled());
    EXPECT_EQ(run.sb->lblPort.Caption(), c.label);
    EXPECT_FALSE(run.sb->ProgressBar1.Visible());
    EXPECT_FALSE(run.sb->MSCommTest.PortOpen());
    EXPECT_EQ(modPellicor().CommPortNumber, c.commPort);
    EXPECT_EQ(modPellicor().AvailablePort, c.availablePort);
    EXPECT_EQ(modPellicor().InputLine, "");
    const size_t ticks = run.ticks.size();
    run.drv.advance(30);
    EXPECT_EQ(run.ticks.size(), ticks) << "the probe runs once";
  }
}

// A check names its file after the port the control held before it. The first check therefore
// opens "1", port 2's check "1" again and port 3's check "2", which is why no "3" appears.
TEST(PortProbe, PortNumberFileIsNamedByThePreviousCheck) {
  ProbeRun run;
  auto writer = run.pellicor(3);
  std::set<std::string> atPort3;
  writer->onWrite = [&](const std::string&) {
    // Taken at the first byte to the writer, while port 3's check is still under way.
    if (atPort3.empty()) atPort3 = filesIn(run.cwd());
  };
  run.start();
  run.drv.advance(0.2);
  EXPECT_EQ(filesIn(run.cwd()), std::set<std::string>{"1"}) << "the first check uses the control's port 1";
  run.runProbe();
  EXPECT_EQ(atPort3, (std::set<std::string>{"1", "2"})) << "port 3's check opens \"2\"";
  // The file is created but nothing is written to it.
  EXPECT_EQ(fs::file_size(run.cwd() / "2"), 0u);
  EXPECT_TRUE(files().isOpen(2));
}

TEST(PortProbe, WindowsStayUsableDuringTheModemWait) {
  ProbeRun run;
  run.silent(1);
  run.pellicor(2);
  run.start();
  bool clicked = false;
  bool selectorShown = false;
  int portDuringClick = 0;
  // Well inside port 1's modem stage.
  run.drv.host().schedule(run.drv.host().nowUs() + 5'000'000, [&] {
    clicked = run.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
    selectorShown = run.drv.formVisible("frmCoffeeOnlySelector");
    portDuringClick = modPellicor().CommPortNumber;
  });
  run.runProbe();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(selectorShown);
  EXPECT_EQ(portDuringClick, 1);
  EXPECT_EQ(run.labels(),
            (std::vector<std::string>{"Comm Port 1 Available", "ZELK Quorvane Pellicor Detected on Comm 2"}))
      << "ticks that fell due during the wait did not probe another port";
}

TEST(PortProbe, ClosingTheStartUpWindowEndsTheProgramMidProbe) {
  ProbeRun run;
  run.silent(1);
  run.start();
  // Three seconds in, port 1's check is still running. A tick is recorded when it finishes, so the
  // empty list below shows that the close cut it short.
  run.drv.host().schedule(run.drv.host().nowUs() + 3'000'000, [&] {
    // Straight to the runtime: the driver's own calls stop at the program's end.
    run.drv.runtime().userClose(*run.sb);
  });
  run.drv.advance(10);
  EXPECT_TRUE(run.drv.ended());
  EXPECT_TRUE(run.ticks.empty()) << "the tick in progress does not finish";
}

}  // namespace
}  // namespace qv::test
