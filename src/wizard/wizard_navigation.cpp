// What the wizard does: its creation, its showing and the buttons that lead through the pages.
#include "install/install_run.h"
#include "install/path_check.h"
#include "platform/platform.h"
#include "sys/cp1252.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/setup_error.h"
#include "sys/write_probe.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"
#include "wizard/admin_notice.h"
#include "wizard/welcome_text.h"
#include "wizard/wizard_form.h"

namespace setup {

namespace {
// Where the wizard goes in an unattended run: off every screen, though still shown and modal.
constexpr int kOffScreenLeft = 8000;
}  // namespace

void Tf_Aktion::FormCreate() {
  Platform& platform = app().platform();

  // Each question only when the one before it calls for it: the rights only on a system with
  // user accounts, the write probe only for a user without administrator rights.
  const std::string osName = GetOSName(platform.system);
  if (HasUserAccounts(osName) && !IsAdministrator(platform.system) &&
      !CanWriteToDirectory(platform.files, ParentForWriteProbe(state_.DefaultPath))) {
    ui::MessageDlg(app(), AdminNoticeText(state_.ProgramName, osName, state_.DefaultPath),
                   MessageKind::kInformation, MessageButtons::kOk);
  }

  Label4.SetCaption(WithProgramName(Label4.Caption(), state_.ProgramName));
  edPathName.SetText(state_.DefaultPath);
  LicenceAccepted = false;
  nb1.SetPageIndex(0);

  // No test for the file first: a missing licence is reported as the load's error, and the
  // wizard goes on with an empty licence text.
  Memo1.LoadFromFile(platform.files,
                     AddBackslash(ExtractFilePath(platform.system.ProgramPath())) + "Vertrag.Txt");
}

void Tf_Aktion::FormShow() {
  if (state_.SilentMode) SetLeft(kOffScreenLeft);
}

void Tf_Aktion::ShowAnswerPair(bool show) {
  Panel4.SetVisible(show);
  bnja.SetVisible(show);
  bnNein.SetVisible(show);
}

void Tf_Aktion::bnInstalClick() {
  const std::string page = nb1.ActivePage();
  if (page != kPageInfo) ShowAnswerPair(false);
  if (page == kPageWelcome) {
    bnBack.SetEnabled(true);
    nb1.SetPageIndex(1);
    main_.SelectStep(2);
  } else if (page == kPageInfo) {
    nb1.SetPageIndex(2);
    main_.SelectStep(3);
    if (!LicenceAccepted) {
      ShowAnswerPair(true);
      bnInstal.SetEnabled(false);
    }
  } else if (page == kPageLicence) {
    nb1.SetPageIndex(3);
    main_.SelectStep(4);
    bnInstal.SetCaption("&Fertig");
    FocusControl(edPathName);
  } else if (page == kPagePath) {
    CheckPathAndInstall();
  }
}

void Tf_Aktion::bnBackClick() {
  ShowAnswerPair(false);
  bnInstal.SetEnabled(true);
  bnInstal.SetCaption("&Weiter");
  const std::string page = nb1.ActivePage();
  if (page == kPageInfo) {
    bnBack.SetEnabled(false);
    main_.SelectStep(1);
    nb1.SetPageIndex(0);
  } else if (page == kPageLicence) {
    nb1.SetPageIndex(1);
    main_.SelectStep(2);
  } else if (page == kPagePath) {
    nb1.SetPageIndex(2);
    main_.SelectStep(3);
  }
}

void Tf_Aktion::bnjaClick() {
  LicenceAccepted = true;
  bnInstal.SetEnabled(true);
  if (nb1.ActivePage() != kPageInfo) ShowAnswerPair(false);
  bnInstalClick();
}

void Tf_Aktion::bnNeinClick() { app().deployment().EndNow(app().platform().system); }

void Tf_Aktion::bnEndClick() { app().deployment().EndNow(app().platform().system); }

void Tf_Aktion::bnInfoClick() { info_.ShowModal(); }

void Tf_Aktion::bnDirClick() {
  const FolderBrowseRequest browse{"Bitte wählen Sie ein Verzeichnis"_cp, this};
  // Not checked here: the check runs at the next "&Fertig".
  if (const auto chosen = app().ui().BrowseForFolder(browse)) edPathName.SetText(*chosen);
}

void Tf_Aktion::CheckPathAndInstall() {
  Deployment& deployment = app().deployment();
  if (!CheckTargetPath(app(), state_, *this, edPathName, cbMakePath)) {
    // An administrator who named the directory must never find the program elsewhere, and
    // nothing has been installed yet.
    if (deployment.options().targetDir) {
      deployment.Fail("the target directory " + *deployment.options().targetDir +
                      " cannot be created or written");
      deployment.EndNow(app().platform().system);
    }
    return;
  }
  deployment.Note("installing into " + edPathName.Text());
  Installation run{app(), state_, {*this, pnFrom, pnTo, Gauge1}};
  InstallFiles(run, main_, nb1, edPathName);
  // The group step hides the wizard before its last writes (the uninstall entry, the log's
  // profile line). A failure there is reported like any other, but the hidden wizard must still
  // close: nobody could reach it any more, and the process would never end.
  try {
    CreateProgmanGroup();
    deployment.Complete();
  } catch (const SetupError& error) {
    app().ShowException(error);
  }
  app().ProcessMessages();
  Close();
}

}  // namespace setup
