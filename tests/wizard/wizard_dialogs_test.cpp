// Where the readme window and the options dialog appear, and how the options dialog closes.
#include <gtest/gtest.h>

#include "wizard_fixture.h"

namespace setup {
namespace {

TEST(WizardDialogs, TheReadmeWindowCoversTheScreenLessFiftyPixels) {
  test::WizardRun run;
  EXPECT_EQ(run.info->Left(), 1);
  EXPECT_EQ(run.info->Top(), 1);
  EXPECT_EQ(run.info->Width(), 1024);
  EXPECT_EQ(run.info->Height(), 768 - 50);
}

TEST(WizardDialogs, TheOptionsDialogIsCentredRightOfTheStepListInTheClientArea) {
  test::WizardRun run;
  // Main window 1024 × 737 outside, 1016 × 710 inside; step list 161 wide; the dialog,
  // 440 × 245 designed, is 352 × 196 inside and 358 × 221 outside at 96 pixels per inch.
  EXPECT_EQ(run.more->Width(), 358);
  EXPECT_EQ(run.more->Height(), 221);
  EXPECT_EQ(run.more->Left(), 161 + (1016 - 161 - 358) / 2);
  EXPECT_EQ(run.more->Top(), (710 - 221) / 2);
}

TEST(WizardDialogs, TheOptionsDialogReportsHowItWasClosed) {
  test::WizardRun run;
  EXPECT_FALSE(run.more->cbDesktop.Checked());
  EXPECT_FALSE(run.more->cbStartmenu.Checked());
  run.s.Script("check cbDesktop\nclick Ok");
  EXPECT_EQ(run.more->ShowModal(), ui::mr::kOk);
  EXPECT_TRUE(run.more->cbDesktop.Checked());
  EXPECT_FALSE(run.more->cbStartmenu.Checked());
  run.s.Script("key s\nclose");
  EXPECT_EQ(run.more->ShowModal(), ui::mr::kCancel);
  EXPECT_TRUE(run.more->cbStartmenu.Checked());
}

}  // namespace
}  // namespace setup
