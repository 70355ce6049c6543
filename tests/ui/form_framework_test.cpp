// The form framework on the simulated screen: layout and scaling, modal display, activation,
// the default error report and the message boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "screen_fixture.h"
#include "sys/cp1252.h"
#include "sys/setup_error.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/message_dialogs.h"
#include "ui/text_controls.h"

namespace setup {
namespace {

using ::testing::ElementsAre;

// A window docked like the main window: a title bar at the top, a banner at the bottom, a
// column on the left and a text filling the rest; a button that closes it with OK.
class DockedForm : public ui::Form {
 public:
  // Sizes here are design pixels, which the framework scales when the form is created; the next
  // test shows a factor of 96/120.
  explicit DockedForm(ui::Application& app, const std::string& name = "f_Docked")
      : ui::Form(app, name),
        title(*this, "title", "Titel"),
        banner(*this, "banner", "Banner"),
        column(*this, "column", ""),
        text(*this, "text"),
        ok(*this, "ok", "OK") {
    SetBorder(ui::BorderStyle::kDialog, {});
    SetClientSize(600, 400);
    // Docked top and bottom, only the heights 30 and 18 count; docked left, only the width 201
    // counts. The layout replaces the other numbers.
    title.SetBounds(0, 0, 10, 30);
    title.SetAlign(ui::Align::kTop);
    banner.SetBounds(0, 0, 10, 18);
    banner.SetAlign(ui::Align::kBottom);
    column.SetBounds(0, 0, 201, 10);
    column.SetAlign(ui::Align::kLeft);
    text.SetAlign(ui::Align::kClient);
    // Height 15 at design scale, which becomes 12 on screen.
    text.SetFont({"Arial", 15, false, false, ui::kBlack});
    ok.SetBounds(250, 100, 100, 30);
    // Clicking OK ends a modal display with kOk. Tests that set kNone instead handle the click in
    // code.
    ok.SetModalResult(ui::mr::kOk);
  }
  ui::Panel title;
  ui::Label banner;
  ui::Panel column;
  ui::Memo text;
  ui::Button ok;
};

// ScreenFixture supplies the app, the simulated machine, the scripted input and the journal of
// screen events.
class FormFramework : public ::testing::Test, protected test::ScreenFixture {};

// Every design length is multiplied by 96/120 = 0.8 and rounded to nearest. So 600x400 becomes
// 480x320, 30 becomes 24, 18 becomes 14 (from 14.4), 201 becomes 161 (from 160.8), and the button
// 250,100,100,30 becomes 200,80,80,24.
TEST_F(FormFramework, DesignSizesAreScaledToTheScreenAndDockedControlsShareTheRoom) {
  auto form = ui::CreateForm<DockedForm>(app);
  // Designed for 120 pixels per inch, shown at 96.
  EXPECT_EQ(form->ClientWidth(), 480);
  EXPECT_EQ(form->ClientHeight(), 320);
  EXPECT_EQ(form->text.font().height, 12);
  // Top and bottom first, each across the full width; then the left column between them.
  auto bounds = [](const ui::Control& c) {
    return std::vector<int>{c.Left(), c.Top(), c.Width(), c.Height()};
  };
  // The title takes the top 24 rows and the banner the bottom 14, starting at 320-14 = 306. The
  // column gets 161 pixels across the 282 rows between them (306-24). The client text gets the
  // remaining 480-161 = 319; the undocked OK button is only scaled.
  EXPECT_EQ(bounds(form->title), (std::vector<int>{0, 0, 480, 24}));
  EXPECT_EQ(bounds(form->banner), (std::vector<int>{0, 306, 480, 14}));
  EXPECT_EQ(bounds(form->column), (std::vector<int>{0, 24, 161, 282}));
  EXPECT_EQ(bounds(form->text), (std::vector<int>{161, 24, 319, 282}));
  EXPECT_EQ(bounds(form->ok), (std::vector<int>{200, 80, 80, 24}));

  // A hidden docked control gives its room back; a resized form gives its children more.
  form->title.SetVisible(false);
  // With the title hidden, the column starts at row 0 and is 306 high.
  EXPECT_EQ(bounds(form->column), (std::vector<int>{0, 0, 161, 306}));
  // A later SetClientSize is in screen pixels, not scaled again, so the text becomes 600-161 = 439
  // wide.
  form->SetClientSize(600, 320);
  EXPECT_EQ(bounds(form->text), (std::vector<int>{161, 0, 439, 306}));
}

// The script answers both ShowModal calls. While the dialog is up the main form is disabled;
// afterwards main is enabled and active again, and the dialog is hidden but kept, so a second
// ShowModal activates it once more.
TEST_F(FormFramework, AModalFormDisablesTheOthersUntilItsResultIsSet) {
  auto main = ui::CreateForm<DockedForm>(app, "f_Main");
  auto dialog = ui::CreateForm<DockedForm>(app, "f_Dialog");
  int activations = 0;
  bool mainEnabledMeanwhile = true;
  dialog->onActivate = [&] {
    ++activations;
    mainEnabledMeanwhile = main->Enabled();
  };
  main->Show();
  Script("click OK\nclick OK");
  EXPECT_EQ(dialog->ShowModal(), ui::mr::kOk);
  EXPECT_FALSE(mainEnabledMeanwhile);
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(app.ActiveForm(), main.get());
  // Shown again, the dialog is activated again.
  EXPECT_EQ(dialog->ShowModal(), ui::mr::kOk);
  EXPECT_EQ(activations, 2);
}

// With modal results cleared, the clicks are handled in code. The dialog's Close ends its
// ShowModal with kCancel, and closing the form passed to Run ends the loop and terminates the
// application. The journal records the order in which forms were shown, clicked and closed.
TEST_F(FormFramework, ClosingAModalFormEndsItWithCancelAndClosingTheMainFormEndsTheLoop) {
  auto main = ui::CreateForm<DockedForm>(app, "f_Main");
  auto dialog = ui::CreateForm<DockedForm>(app, "f_Dialog");
  dialog->ok.SetModalResult(ui::mr::kNone);
  dialog->ok.onClick = [&] { dialog->Close(); };
  main->ok.SetModalResult(ui::mr::kNone);
  main->ok.onClick = [&] {
    EXPECT_EQ(dialog->ShowModal(), ui::mr::kCancel);
    main->Close();
  };
  Script("click OK\nclick OK");
  app.Run(*main);
  EXPECT_TRUE(app.Terminated());
  EXPECT_TRUE(ScriptDone());
  EXPECT_THAT(journal(), ElementsAre("shown f_Main: ", "click f_Main.ok: OK", "shown f_Dialog: ",
                                     "click f_Dialog.ok: OK", "closed f_Dialog", "closed f_Main"));
}

// A SetupError escaping a click handler is caught and shown as an error box captioned Setup, with
// a full stop added to the message. The script's "answer OK" dismisses it, and the second click
// closes the form, which ShowModal reports as kCancel.
TEST_F(FormFramework, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn) {
  auto form = ui::CreateForm<DockedForm>(app);
  form->ok.SetModalResult(ui::mr::kNone);
  int clicks = 0;
  form->ok.onClick = [&] {
    if (++clicks == 1) throw SetupError("Kann Datei C:\\x nicht öffnen"_cp);
    form->Close();
  };
  Script("click OK\nanswer OK\nclick OK");
  EXPECT_EQ(form->ShowModal(), ui::mr::kCancel);
  EXPECT_EQ(clicks, 2);
  EXPECT_THAT(journal(), ::testing::Contains(std::string(
                             "message error \"Setup\" [OK]: Kann Datei C:\\x nicht öffnen."_cp)));
}

// Only SetupError is reported; a std::logic_error from a handler propagates out of Click to the
// caller.
TEST_F(FormFramework, OtherExceptionsAreNotTakenForTheProgramsOwnErrors) {
  auto form = ui::CreateForm<DockedForm>(app);
  form->ok.onClick = [] { throw std::logic_error("bug"); };
  EXPECT_THROW(form->ok.Click(), std::logic_error);
}

// Each kind has its own caption and each button set its own labels. The scripted answer is matched
// against the labels, and "nein" picking "&Nein" shows that neither case nor the ampersand
// matters.
TEST_F(FormFramework, EveryKindOfMessageBoxHasItsCaptionAndEveryButtonItsAnswer) {
  struct Case {
    MessageKind kind;
    MessageButtons buttons;
    const char* answer;
    std::string journalLine;
    MessageResult result;
  };
  const Case cases[] = {
      {MessageKind::kWarning, MessageButtons::kYesNoCancel, "Abbrechen",
       "message warning \"Warnung\" [&Ja|&Nein|Abbrechen]: T", MessageResult::kCancel},
      {MessageKind::kInformation, MessageButtons::kYesNo, "Ja",
       "message information \"Information\" [&Ja|&Nein]: T", MessageResult::kYes},
      {MessageKind::kConfirmation, MessageButtons::kYesNo, "nein",
       std::string("message confirmation \"Bestätigen\" [&Ja|&Nein]: T"_cp), MessageResult::kNo},
      {MessageKind::kPlain, MessageButtons::kOk, "OK", "message plain \"Setup\" [OK]: T",
       MessageResult::kOk},
  };
  for (const Case& c : cases) {
    Script(std::string("answer ") + c.answer);
    EXPECT_EQ(ui::MessageDlg(app, "T", c.kind, c.buttons), c.result) << c.journalLine;
    // The box's line is the second-to-last journal entry, with one more entry recorded after it.
    EXPECT_EQ(journal().at(journal().size() - 2), c.journalLine);
  }
}

// CRLF, LF and a lone CR each end a line, and a final break adds no empty line. A failed load
// throws a SetupError naming the path and keeps the lines already loaded.
TEST_F(FormFramework, TextFilesLoadLineByLineAndAMissingFileNamesItsPath) {
  machine.PutFile("C:\\Texte\\a.txt", "eins\r\nzwei\nDrei\rvier\r\n");
  auto form = ui::CreateForm<DockedForm>(app);
  form->text.LoadFromFile(machine.platform().files, "C:\\Texte\\a.txt");
  EXPECT_THAT(form->text.Lines(), ElementsAre("eins", "zwei", "Drei", "vier"));
  try {
    form->text.LoadFromFile(machine.platform().files, "C:\\Texte\\fehlt.txt");
    FAIL() << "no error";
  } catch (const SetupError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string("Kann Datei C:\\Texte\\fehlt.txt nicht öffnen"_cp));
  }
  EXPECT_EQ(form->text.Lines().size(), 4u) << "a failed load keeps the text";
}

// "&&" is a literal ampersand and is skipped. The letter after the first single '&' is returned
// upper-cased, and 0 means there is none. StripAccelerator drops single ampersands and turns "&&"
// into one.
TEST(Accelerators, TheLetterAfterTheFirstSingleAmpersand) {
  EXPECT_EQ(ui::AcceleratorOf("&Weiter "), 'W');
  EXPECT_EQ(ui::AcceleratorOf("Auf dem Desktop eine &Verknüpfung anlegen"), 'V');
  EXPECT_EQ(ui::AcceleratorOf("Info..."), 0);
  EXPECT_EQ(ui::AcceleratorOf("A && B &c"), 'C');
  EXPECT_EQ(ui::StripAccelerator("A && B &c"), "A & B c");
}

}  // namespace
}  // namespace setup
