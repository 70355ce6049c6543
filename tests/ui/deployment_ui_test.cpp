// The screen as a run under the deployment switches sees it: which changes of the forms still
// reach the window system.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"
#include "sys/deployment.h"
#include "ui/deployment_ui.h"
#include "ui/form.h"
#include "ui/text_controls.h"

namespace setup {
namespace {

// The simulated screen, with a count of the control changes that reach it.
class CountingUi final : public Ui {
 public:
  explicit CountingUi(Ui& screen) : screen_(screen) {}

  ScreenFacts Screen() override { return screen_.Screen(); }
  FrameExtent Frame(const ui::Form& form) override { return screen_.Frame(form); }
  MessageResult ShowMessageBox(const MessageBoxRequest& box) override {
    return screen_.ShowMessageBox(box);
  }
  std::optional<std::string> BrowseForFolder(const FolderBrowseRequest& browse) override {
    return screen_.BrowseForFolder(browse);
  }
  void FormCreated(ui::Form& form) override { screen_.FormCreated(form); }
  void FormDestroyed(ui::Form& form) override { screen_.FormDestroyed(form); }
  void FormChanged(ui::Form& form, Change change) override { screen_.FormChanged(form, change); }
  void ControlChanged(ui::Control& control, Change change) override {
    if (change == Change::kText) ++texts;
    if (change == Change::kBounds) ++bounds;
    screen_.ControlChanged(control, change);
  }
  void TimerChanged(ui::Timer& timer) override { screen_.TimerChanged(timer); }
  void RunUntil(const std::function<bool()>& done) override { screen_.RunUntil(done); }
  void Repaint(ui::Form& form) override { screen_.Repaint(form); }

  int texts = 0;
  int bounds = 0;

 private:
  Ui& screen_;
};

class PathForm : public ui::Form {
 public:
  PathForm(ui::Application& app, bool status) : ui::Form(app, "f_Path"), path(*this, "path", "") {
    statusWindow = status;
    SetClientSize(400, 100);
    path.SetBounds(10, 10, 300, 20);
  }
  ui::Label path;
};

struct Case {
  const char* name;
  bool quiet;
  bool passive;
  bool statusWindow;
  bool textsShown;  // a changed text reaches the window system
};

class DeploymentUiTest : public ::testing::TestWithParam<Case> {};

TEST_P(DeploymentUiTest, TextsReachOnlyWindowsThatCanBeSeen) {
  const Case& c = GetParam();
  test::ScreenFixture s;
  Platform& machine = s.machine.platform();
  DeploymentOptions options;
  options.quiet = c.quiet;
  options.passive = c.passive;
  Deployment deployment(options, machine.files, machine.system);
  CountingUi counting(machine.ui);
  ui::DeploymentUi screen(counting, deployment);
  Platform platform{machine.files, machine.registry, machine.system, machine.shell, screen};
  ui::Application app(platform, platform.ui, MessagePump(platform));
  app.SetDeployment(deployment);
  auto form = ui::CreateForm<PathForm>(app, c.statusWindow);
  form->Show();
  const int textsBefore = counting.texts;
  const int boundsBefore = counting.bounds;

  form->path.SetCaption("c:\\cd\\f00001.dat");
  form->path.SetCaption("c:\\cd\\f00002.dat");
  form->path.SetBounds(10, 40, 300, 20);

  EXPECT_EQ(counting.texts - textsBefore, c.textsShown ? 2 : 0);
  // What the program reads back is the text it set, shown or not.
  EXPECT_EQ(form->path.Caption(), "c:\\cd\\f00002.dat");
  // Only the texts are left out: the windows keep their places.
  EXPECT_EQ(counting.bounds - boundsBefore, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeploymentUiTest,
    ::testing::Values(
        // Somebody at the screen sees every form.
        Case{"Attended", false, false, false, true},
        // Under /QUIET nothing is seen; under /PASSIVE only the progress window.
        Case{"QuietForm", true, false, false, false},
        Case{"PassiveForm", false, true, false, false},
        Case{"PassiveProgressWindow", false, true, true, true},
        // /QUIET wins over /PASSIVE: not even the progress window shows.
        Case{"QuietAndPassiveProgressWindow", true, true, true, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
