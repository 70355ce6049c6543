// The main window: what its creation sets up, its painting, and the run from the first timer
// tick to the end of the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/setup_run.h"
#include "app/step_lists.h"
#include "startup_fixture.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Its Name and defaultPath are what lbProgName and state.DefaultPath show in the first test.
constexpr const char* kSetupLst = "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n";

// A program start up to the main window, with the configuration file on the medium.
struct Start {
  // InitialiseProcessStart runs first so state.SourceDir is known. Both configuration files are
  // then put in that folder, so the installer and the uninstaller each find theirs.
  // withConfig=false leaves both out.
  explicit Start(const sim::MachineDescription& d = test::Described("D:\\Setup.exe"),
                 bool withConfig = true)
      : s(d) {
    InitialiseProcessStart(s.machine.platform().system, state);
    if (withConfig) {
      s.machine.PutFile(state.SourceDir + "Setup.lst", kSetupLst);
      s.machine.PutFile(state.SourceDir + "INSTALL1.LOG", "[General]\r\nName=Demo\r\n");
    }
  }
  ui::FormPtr<Tf_Setup> Create() { return ui::CreateForm<Tf_Setup>(s.app, state, modes); }

  test::ScreenFixture s;
  test::ModeWindowsStandIn modes;
  SetupState state;
};

// Records only what StretchDraw is asked to do: the rectangle it fills and the bitmap's height.
// Fills and text are dropped.
class RecordingCanvas final : public ui::Canvas {
 public:
  void FillRect(const ui::Rect&) override {}
  void TextOut(int, int, const std::string&) override {}
  void StretchDraw(const ui::Rect& r, const ui::Bitmap& b) override {
    drawn.push_back(r);
    height = b.height;
  }
  std::vector<ui::Rect> drawn;
  int height = 0;
};

TEST(MainWindow, InstallerModeListsEightStepsAtStepOneAndNamesTheProgram) {
  Start start;
  auto main = start.Create();
  EXPECT_EQ(main->Caption(), "Setup");
  EXPECT_EQ(main->SetupType.Caption(), "Setup");
  EXPECT_EQ(main->TreeView1.Nodes().size(), 8u);
  EXPECT_EQ(main->TreeView1.Nodes()[1], std::string(kStepWelcome));
  EXPECT_EQ(main->TreeView1.Selected(), 1);
  EXPECT_EQ(main->lbProgName.Caption(), "Demo");
  EXPECT_EQ(start.state.DefaultPath, "C:\\Programme\\Demo");
  // Creation selects two nodes in turn: START at 0, then the welcome step at 1.
  EXPECT_THAT(start.s.journal(), ElementsAre("selected f_Setup.TreeView1: 0 START",
                                             std::string("selected f_Setup.TreeView1: 1 "
                                                         "1. Begrüßung"_cp)));
}

TEST(MainWindow, UninstallerModeListsFiveStepsWithNoneSelected) {
  Start start(test::Described("C:\\Programme\\Demo\\Uninstal.exe"));
  auto main = start.Create();
  EXPECT_EQ(main->Caption(), "Deinstallation");
  EXPECT_EQ(main->SetupType.Caption(), "Deinstallation");
  EXPECT_EQ(main->SetupType.font().colour, ui::kRed);
  ASSERT_EQ(main->TreeView1.Nodes().size(), 5u);
  EXPECT_EQ(main->TreeView1.Nodes()[3], std::string(kStepAskData));
  EXPECT_EQ(main->TreeView1.Nodes()[4], "ZIEL");
  // -1 means no node is selected.
  EXPECT_EQ(main->TreeView1.Selected(), -1);
}

TEST(MainWindow, FillsTheScreenWidthDownToTheTaskBar) {
  Start start;
  auto main = start.Create();
  EXPECT_EQ(main->Left(), 1);
  EXPECT_EQ(main->Top(), 1);
  EXPECT_EQ(main->Width(), 1024);
  EXPECT_EQ(main->Height(), 737);
}

TEST(MainWindow, TheGradientIsPaintedOverTheOuterSizeOnlyAboveEightBitsPerPixel) {
  for (int depth : {8, 15, 16, 24, 32}) {
    sim::MachineDescription d = test::Described("D:\\Setup.exe");
    d.colourDepth = depth;
    Start start(d);
    auto main = start.Create();
    RecordingCanvas canvas;
    main->Paint(canvas);
    // TrueColour and the gradient bitmap follow the depth the same way: present only above 8 bits
    // per pixel.
    EXPECT_EQ(start.state.TrueColour, depth > 8) << depth;
    EXPECT_EQ(main->GradientBitmap.has_value(), depth > 8) << depth;
    if (depth > 8) {
      // The 1 × 256 gradient bitmap is stretched over the whole outer size of the window.
      EXPECT_THAT(canvas.drawn, ElementsAre(ui::Rect{0, 0, 1024, 737})) << depth;
      EXPECT_EQ(canvas.height, 256);
    } else {
      EXPECT_TRUE(canvas.drawn.empty()) << "the silver background shows";
    }
  }
}

TEST(MainWindow, AMissingConfigurationFileIsReportedAndEndsTheProgram) {
  struct Case {
    const char* program;
    std::string message;
  };
  const Case cases[] = {
      {"C:\\CD\\Setup.exe",
       "message plain \"Setup\" [OK]: Datei Setup.lst nicht gefunden: C:\\CD\\Setup.lst"},
      {"C:\\Programme\\Demo\\Uninstal.exe",
       "message plain \"Setup\" [OK]: Datei install1.log nicht gefunden: "
       "C:\\Programme\\Demo\\install1.log"},
  };
  for (const Case& c : cases) {
    Start start(test::Described(c.program), /*withConfig=*/false);
    // Answers the message box, after which creation must leave through sim::ProcessExit.
    start.s.Script("answer OK");
    try {
      start.Create();
      FAIL() << "the program went on";
    } catch (const sim::ProcessExit& exit) {
      EXPECT_EQ(exit.exitCode, 0);
    }
    EXPECT_THAT(start.s.journal(), Contains(c.message));
    // An empty record shows that no factory of ModeWindowsStandIn was called.
    EXPECT_EQ(start.modes.created, "") << "no other window";
  }
}

TEST(MainWindow, AnUnreadableEarlierInstallationIsReportedAndTheStartGoesOn) {
  Start start;
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Unbenannt";
  auto& registry = start.s.machine.machine().registry();
  registry.CreateKey(RegistryRoot::kLocalMachine, key);
  // A DWORD where a string is expected.
  ASSERT_TRUE(registry.SetValue(RegistryRoot::kLocalMachine, key, "UninstallString",
                                {RegistryType::kDWord, "", 7}));
  start.s.Script("answer OK");
  auto main = start.Create();
  EXPECT_THAT(start.s.journal(),
              Contains(std::string("message error \"Setup\" [OK]: Ungültiger Datentyp für "
                                   "'UninstallString'."_cp)));
  // The start goes on after the error message and still reads the configuration file.
  EXPECT_EQ(main->lbProgName.Caption(), "Demo");
}

// The whole run: the mode window placed over the room right of the step list.
TEST(MainWindow, TheFirstTickOpensTheModeWindowCentredRightOfTheStepList) {
  struct Case {
    int screenWidth;
    int left;
  };
  // The step list is 161 wide at 96 pixels per inch, the main window's client 8 narrower than
  // the screen, the stand-in 420 × 285 outside. With a screen too narrow the difference is
  // negative and is halved toward zero: 161 + (392 − 161 − 420) / 2 = 161 − 94.
  for (const Case c : {Case{1024, 161 + 217}, Case{400, 161 - 94}}) {
    sim::MachineDescription d = test::Described("D:\\Setup.exe");
    d.screenWidth = c.screenWidth;
    test::ScreenFixture s(d);
    s.machine.PutFile("D:\\Setup.lst", kSetupLst);
    test::ModeWindowsStandIn modes;
    s.Script("click OK");
    EXPECT_EQ(RunSetup(s.machine.platform(), modes), 0);
    EXPECT_EQ(modes.created, "dialogs installer ");
    EXPECT_EQ(modes.shownAt, (std::vector<int>{c.left, (737 - 285) / 2, 420, 285}));
    EXPECT_EQ(modes.presses, "") << "nobody drives an attended run";
    EXPECT_THAT(s.journal(), ElementsAre("selected f_Setup.TreeView1: 0 START",
                                         std::string("selected f_Setup.TreeView1: 1 "
                                                     "1. Begrüßung"_cp),
                                         "shown f_Setup: Setup", "shown f_Mode: ",
                                         "click f_Mode.ok: OK", "closed f_Mode", "closed f_Setup"));
  }
}

TEST(MainWindow, AnUnattendedInstallerHidesTheMainWindowAndIsDrivenTwoSecondsLater) {
  test::ScreenFixture s(test::Described("D:\\Setup.exe", {"/s"}));
  s.machine.PutFile("D:\\Setup.lst", kSetupLst);
  test::ModeWindowsStandIn modes;
  const std::uint32_t start = s.Now();
  EXPECT_EQ(RunSetup(s.machine.platform(), modes), 0);
  EXPECT_EQ(modes.presses, "IIJI");
  EXPECT_EQ(s.Now() - start, 2200u) << "200 ms to the wizard, 2000 ms to the driver";
  EXPECT_THAT(s.journal(), Not(Contains("shown f_Setup: Setup")));
}

TEST(MainWindow, AnUnattendedUninstallerWaitsForTheUser) {
  test::ScreenFixture s(test::Described("C:\\Programme\\Demo\\Uninstal.exe", {"/s"}));
  s.machine.PutFile("C:\\Programme\\Demo\\install1.log", "[General]\r\nName=Demo\r\n");
  test::ModeWindowsStandIn modes;
  // No driver presses anything; the run lasts until the scripted user clicks OK after five
  // seconds.
  s.Script("wait 5000\nclick OK");
  EXPECT_EQ(RunSetup(s.machine.platform(), modes), 0);
  EXPECT_EQ(modes.created, "dialogs uninstaller ");
  EXPECT_EQ(modes.presses, "");
  EXPECT_THAT(s.journal(), Not(Contains("shown f_Setup: Deinstallation")));
  EXPECT_THAT(s.journal(), Contains("click f_Mode.ok: OK"));
}

TEST(MainWindow, WithoutAnUninstallWindowTheUninstallerEndsAfterItsStart) {
  test::ScreenFixture s(test::Described("C:\\Programme\\Demo\\Uninstal.exe"));
  s.machine.PutFile("C:\\Programme\\Demo\\install1.log", "[General]\r\nName=Demo\r\n");
  test::ModeWindowsStandIn modes;
  modes.hasUninstaller = false;
  // CreateUninstallerWindow returns an empty ModeWindow here, and the run still ends with exit
  // code 0 without any script.
  EXPECT_EQ(RunSetup(s.machine.platform(), modes), 0);
  EXPECT_EQ(modes.created, "dialogs uninstaller ");
}

TEST(MainWindow, ALateTickOfTheFirstTimerChangesNothing) {
  Start start;
  auto main = start.Create();
  // Called directly on a window that was never run.
  main->Timer1Timer();
  EXPECT_EQ(start.modes.created, "") << "Timer1 is not enabled";
}

}  // namespace
}  // namespace setup
