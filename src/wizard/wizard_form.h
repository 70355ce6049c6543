// The installation wizard f_Aktion: five pages of one notebook (welcome, readme hint, licence,
// target directory, copying) and the buttons that lead through them. Every page change also
// moves the marker of the main window's step list.
#pragma once

#include "app/main_window.h"
#include "app/mode_windows.h"
#include "app/setup_state.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/decorations.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/text_controls.h"
#include "wizard/readme_window.h"
#include "wizard/shortcut_options_dialog.h"

namespace setup {

// The names the handlers compare the active page with.
inline constexpr const char* kPageWelcome = "Welcome";
inline constexpr const char* kPageInfo = "Info";
inline constexpr const char* kPageLicence = "BGB";
inline constexpr const char* kPagePath = "Path";
inline constexpr const char* kPageCopyInfo = "CopyInfo";

class Tf_Aktion : public ui::Form, public DrivenWizard {
 public:
  Tf_Aktion(Tf_Setup& main, Tf_info& info, Tf_more& more);

  ui::Notebook nb1;

  ui::NotebookPage pgWelcome;
  ui::Panel pnHead1;
  ui::Label lbBullet1;
  ui::Label Label4;
  ui::Label lbBullet2;
  ui::Label Label5;

  ui::NotebookPage pgInfo;
  ui::Panel pnHead2;
  ui::Label lbBullet3;
  ui::Label Label6;
  ui::Image Image1;
  ui::Label Label7;
  ui::Label lbBullet4;
  ui::Label Label8;
  ui::Button bnInfo;

  ui::NotebookPage pgBGB;
  ui::Panel pnHead3;
  ui::Memo Memo1;

  ui::NotebookPage pgPath;
  ui::Panel pnHead4;
  ui::Label Label9;
  ui::Edit edPathName;
  ui::BitmapButton bnDir;
  ui::Label Label10;
  ui::CheckBox cbMakePath;

  ui::NotebookPage pgCopyInfo;
  ui::Panel pnHead5;
  ui::Label Label11;
  ui::Panel pnFrom;
  ui::Label Label12;
  ui::Panel pnTo;
  ui::Gauge Gauge1;

  ui::Button bnInstal;
  ui::Button bnBack;
  ui::Button bnEnd;
  // Lies behind bnja and bnNein, three pixels larger on every side: their red frame.
  ui::Panel Panel4;
  ui::Button bnja;
  ui::Button bnNein;

  // Set by "&Ja" on the licence page; never reset while the wizard exists.
  bool LicenceAccepted = false;

  void FormCreate();
  void FormShow();
  void bnInstalClick() override;
  void bnBackClick();
  void bnjaClick() override;
  void bnNeinClick();
  void bnEndClick();
  void bnInfoClick();
  // The folder browser; a directory chosen there replaces the text of edPathName.
  void bnDirClick();

  // The end of an installation: program group, shortcuts, uninstall entry and closing message.
  // The wizard is hidden from the options dialog on.
  void CreateProgmanGroup();

  // Next on "Path": the check of the typed directory and, when it passes, the installation run
  // on the "CopyInfo" page, the program group step and the end of the wizard.
  void CheckPathAndInstall();

 private:
  // Shows or hides the Ja/Nein pair together with its frame.
  void ShowAnswerPair(bool show);

  Tf_Setup& main_;
  Tf_info& info_;
  Tf_more& more_;
  SetupState& state_;
};

}  // namespace setup
