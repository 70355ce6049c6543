// The choice of the user who gets the program group: when it is offered, what the dialog shows
// and where, and what is taken however the dialog ends.
#include "shell/target_user.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "screen_peek.h"
#include "shell/group_dialog.h"
#include "sys/cp1252.h"
#include "wizard/wizard_fixture.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Parent of every profile folder; TargetProfileDir is expected to be this plus the chosen folder
// name.
const std::string kProfiles = "C:\\Dokumente und Einstellungen\\";

// Each test gets a fresh WizardRun; the machine description is a parameter so NoRights can build
// one without administrator rights.
class TargetUser : public ::testing::Test {
 protected:
  TargetUser(const sim::MachineDescription& d = {}) : run(d) {}

  // Adds a profile as a folder with a Desktop subfolder; the tests rely on Benutzer1 and All Users
  // being present already.
  void AddProfile(const std::string& name) {
    run.s.machine.platform().files.MakeDirectory(kProfiles + name);
    run.s.machine.platform().files.MakeDirectory(kProfiles + name + "\\Desktop");
  }
  // Runs the choice with `script` for the person at the screen.
  std::optional<std::string> Select(const std::string& script) {
    // The user is kept in the fixture so that seen, text and the dialog's bounds can still be read
    // after SelectTargetUser has closed the dialog.
    user = std::make_unique<test::PeekingUser>("f_Group", script);
    run.s.screen().SetUser(user.get());
    auto chosen = SelectTargetUser(*run.main, run.state);
    // Every scripted step must have been used; with an empty script this holds when no dialog
    // asked for input.
    EXPECT_TRUE(user->Finished());
    return chosen;
  }
  bool DialogShown() {
    // The journal is the only trace of a dialog that was never interacted with, so it is searched
    // to prove none appeared.
    return std::ranges::count(run.s.journal(), "shown f_Group: Programmgruppe anlegen") > 0;
  }

  test::WizardRun run;
  std::unique_ptr<test::PeekingUser> user;
};

TEST_F(TargetUser, TheDialogListsTheProfilesAsUsersKnowThemOverTheMainWindow) {
  AddProfile("Anna.PC1");
  const auto chosen = Select("select cbUsers All Users\nclick OK\n");
  ASSERT_TRUE(user->seen);
  // "Benutzer1" is preselected; the suffix of Anna's folder is not shown.
  EXPECT_THAT(user->text, Contains("    Alle Anwender"));
  EXPECT_THAT(user->text, Contains("    Anna"));
  EXPECT_THAT(user->text, Contains("  > Benutzer1"));
  EXPECT_THAT(user->text, Contains(std::string("Programmgruppe einrichten für Benutzer:"_cp)));
  // The main window is 1024 × 737 outside and 1016 inside, its step list 161 wide; the dialog,
  // 427 × 255 designed, is 342 × 204 inside and 348 × 229 outside at 96 pixels per inch.
  EXPECT_EQ(user->width, 348);
  EXPECT_EQ(user->height, 229);
  // Centred in the area right of the step list: 161 + (1016 − 161 − 348) / 2 = 161 + 253 = 414.
  EXPECT_EQ(user->left, 161 + (1016 - 161 - 348) / 2);
  // (737 − 229) / 2 = 254 pixels from the top of the main window's outer height.
  EXPECT_EQ(user->top, (737 - 229) / 2);

  // The entry shown as "Alle Anwender" is returned under its folder name.
  EXPECT_EQ(chosen, "All Users");
  EXPECT_EQ(run.state.TargetProfileDir, kProfiles + "All Users");
  EXPECT_THAT(run.s.journal(), Contains("closed f_Group"));
}

TEST_F(TargetUser, ASuffixedFolderIsChosenWithItsSuffix) {
  AddProfile("Anna");
  AddProfile("Anna.PC1");
  EXPECT_EQ(Select("select cbUsers Anna.PC1\nclick OK\n"), "Anna.PC1");
  EXPECT_EQ(run.state.TargetProfileDir, kProfiles + "Anna.PC1");
}

TEST_F(TargetUser, TheCloseBoxTakesTheSelectedEntryLikeOk) {
  AddProfile("Anna");
  // Closing by the close box returns the selection instead of cancelling.
  EXPECT_EQ(Select("select cbUsers Anna\nclose\n"), "Anna");
  EXPECT_EQ(run.state.TargetProfileDir, kProfiles + "Anna");
}

TEST_F(TargetUser, UnattendedThePreselectedProfileIsTakenWithoutADialog) {
  AddProfile("Anna");
  // In silent mode the preselected own profile is taken, even with another profile to choose from.
  run.state.SilentMode = true;
  EXPECT_EQ(Select(""), "Benutzer1");
  EXPECT_EQ(run.state.TargetProfileDir, kProfiles + "Benutzer1");
  EXPECT_FALSE(DialogShown());
}

TEST_F(TargetUser, NoChoiceWithOnlyTheOwnProfile) {
  // Without All Users only the own profile is left, so there is nothing to choose and no target is
  // set.
  std::filesystem::remove_all(run.s.machine.HostPath(kProfiles + "All Users"));
  EXPECT_EQ(Select(""), std::nullopt);
  EXPECT_EQ(run.state.TargetProfileDir, "");
  EXPECT_FALSE(DialogShown());
}

struct NoRights : TargetUser {
  static sim::MachineDescription User() {
    sim::MachineDescription d;
    d.administrator = false;
    return d;
  }
  NoRights() : TargetUser(User()) {}
};

// Even with a second profile present, a user without administrator rights gets no choice and no
// target.
TEST_F(NoRights, AUserWithoutAdministratorRightsIsNotAsked) {
  AddProfile("Anna");
  EXPECT_EQ(Select(""), std::nullopt);
  EXPECT_EQ(run.state.TargetProfileDir, "");
  EXPECT_FALSE(DialogShown());
}

TEST(GroupDialog, DrawsNothingForNoEntryAndAnEmptyEntryForOneItDoesNotHold) {
  test::ScreenFixture s;
  auto dialog = ui::CreateForm<Tf_Group>(s.app);
  dialog->cbUsers.SetItems({"All Users", "Anna.PC1"});
  struct Canvas final : ui::Canvas {
    void FillRect(const ui::Rect& r) override { drawn.push_back("fill " + std::to_string(r.left)); }
    void TextOut(int x, int y, const std::string& t) override {
      drawn.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + t);
    }
    void StretchDraw(const ui::Rect&, const ui::Bitmap&) override {}
    std::vector<std::string> drawn;
  } canvas;
  // Text is expected 2 pixels right of the rectangle's left edge, at its top.
  const ui::Rect rect{10, 40, 300, 60};
  // Index −1 draws neither background nor text.
  dialog->cbUsers.DrawItem(-1, rect, {}, canvas);
  EXPECT_TRUE(canvas.drawn.empty());
  // Entry 1 is drawn as "Anna", without the folder suffix.
  dialog->cbUsers.DrawItem(1, rect, {true, true}, canvas);
  // An index past the two items still fills its rectangle and draws empty text.
  dialog->cbUsers.DrawItem(7, rect, {}, canvas);
  EXPECT_THAT(canvas.drawn,
              ::testing::ElementsAre("fill 10", "text 12,40 Anna", "fill 10", "text 12,40 "));
  // The entry keeps the folder's full name.
  EXPECT_EQ(dialog->cbUsers.Items()[1], "Anna.PC1");
}

}  // namespace
}  // namespace setup
