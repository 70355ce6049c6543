// The wizard's controls and their places; the handlers are in wizard_navigation.cpp.
#include "wizard/wizard_form.h"

#include "sys/cp1252.h"

namespace setup {

namespace {

// Design sizes (120 pixels per inch).
constexpr int kPageWidth = 489;
// Height of the grey head panel at the top of every page. Each page's content starts below it.
constexpr int kHeadHeight = 30;
// Left edge of the text labels. A bullet at 16 is 14 wide, so it ends at 30 and leaves a 6-pixel
// gap.
constexpr int kTextLeft = 36;
// 36 + 435 = 471, which leaves 18 pixels to the page width of 489.
constexpr int kTextWidth = 435;
// The button row lies below the notebook, which runs from 10 to 259 (10 + 249).
constexpr int kButtonTop = 277;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 33;

// Each head spans the full page width at the top: bold white text on grey, left-aligned, with no
// bevel.
void StyleHead(ui::Panel& head) {
  head.SetBounds(0, 0, kPageWidth, kHeadHeight);
  head.SetAlign(ui::Align::kTop);
  head.SetColour(ui::kGray);
  head.SetFont({"Arial", 17, true, false, ui::kWhite});
  head.bevelOuter = ui::Bevel3d::kNone;
  head.alignment = ui::TextAlign::kLeft;
}

// The bullets all sit at left 16 and are 14 x 20 in bold blue; only the top changes from row to
// row.
void StyleBullet(ui::Label& bullet, int top) {
  bullet.SetBounds(16, top, 14, 20);
  bullet.SetFont({"Arial", 16, true, false, ui::kBlue});
}

void StyleText(ui::Label& label, int left, int top, int width, int height) {
  label.SetBounds(left, top, width, height);
  label.wordWrap = true;
}

}  // namespace

// Pages are created with nb1 as parent, page controls with their page, and the button row with the
// form itself. Label4 carries the "<Prog>" placeholder that WithProgramName replaces.
Tf_Aktion::Tf_Aktion(Tf_Setup& main, Tf_info& info, Tf_more& more)
    : ui::Form(main.app(), "f_Aktion"),
      nb1(*this, "nb1"),
      pgWelcome(nb1, kPageWelcome),
      pnHead1(pgWelcome, "pnHead1", " 1. Herzlich Willkommen!"),
      lbBullet1(pgWelcome, "lbBullet1", "o"),
      Label4(pgWelcome, "Label4",
             "Dieses Installationsprogramm richtet <Prog> auf Ihren Computer ein. Bei Bedarf "
             "können Sie es wieder vollständig entfernen (unter Start, Einstellungen, "
             "Systemsteuerung, Software)."_cp),
      lbBullet2(pgWelcome, "lbBullet2", "o"),
      Label5(pgWelcome, "Label5",
             "Drücken Sie \"Weiter\" um fortzufahren, oder \"Beenden\", um die Installation "
             "abzubrechen."_cp),
      pgInfo(nb1, kPageInfo),
      pnHead2(pgInfo, "pnHead2", " 2. Neueste Informationen"),
      lbBullet3(pgInfo, "lbBullet3", "o"),
      Label6(pgInfo, "Label6",
             "In der mitgelieferten Datei \"Liesmich.Txt\" erhalten Sie neueste  Informationen "
             "zum Programm."),
      Image1(pgInfo, "Image1", ui::Picture::kInfoHint),
      Label7(pgInfo, "Label7",
             "Wenn Sie bereits mit einer Vorversion des Programms gearbeitet haben, sollten Sie "
             "zunächst diese Datei lesen!"_cp),
      lbBullet4(pgInfo, "lbBullet4", "o"),
      Label8(pgInfo, "Label8",
             "Um diese Informationen jetzt anzusehen, drücken Sie den Schalter \"Info\"."_cp),
      bnInfo(pgInfo, "bnInfo", "Info..."),
      pgBGB(nb1, kPageLicence),
      pnHead3(pgBGB, "pnHead3", " 3. Lizenzbedingungen akzeptiert?"),
      Memo1(pgBGB, "Memo1"),
      pgPath(nb1, kPagePath),
      pnHead4(pgPath, "pnHead4", " 4. Installationsverzeichnis festlegen"),
      Label9(pgPath, "Label9",
             "Bitte geben Sie das Verzeichnis an, in dem das Programm installiert werden soll."),
      edPathName(pgPath, "edPathName", ""),
      bnDir(pgPath, "bnDir", "", ui::Glyph::kFolder),
      Label10(pgPath, "Label10",
              "Drücken Sie anschließend den Schalter \"Fertig\", um mit der Installation zu "
              "beginnen."_cp),
      cbMakePath(pgPath, "cbMakePath",
                 "Wenn Verzeichnis noch nicht besteht, ohne Nachfrage erstellen", true),
      pgCopyInfo(nb1, kPageCopyInfo),
      pnHead5(pgCopyInfo, "pnHead5", " 5. Dateien auf den Computer kopieren"),
      Label11(pgCopyInfo, "Label11", "Von:"),
      pnFrom(pgCopyInfo, "pnFrom", ""),
      Label12(pgCopyInfo, "Label12", "Nach:"),
      pnTo(pgCopyInfo, "pnTo", ""),
      Gauge1(pgCopyInfo, "Gauge1"),
      bnInstal(*this, "bnInstal", "&Weiter "),
      bnBack(*this, "bnBack", "&Zurück"_cp),
      bnEnd(*this, "bnEnd", "&Beenden"),
      Panel4(*this, "Panel4", ""),
      bnja(*this, "bnja", "&Ja"),
      bnNein(*this, "bnNein", "&Nein"),
      main_(main),
      info_(info),
      more_(more),
      state_(main.state()) {
  SetCaption("Setup");
  SetBorder(ui::BorderStyle::kDialog, {false, false, false});
  SetClientSize(517, 325);
  SetFont({"Arial", 15, false, false, ui::kBlack});

  // One notebook holds all five pages. Its width is kPageWidth, the same width the heads and text
  // columns are sized against.
  nb1.SetBounds(14, 10, kPageWidth, 249);

  StyleHead(pnHead1);
  StyleBullet(lbBullet1, 52);
  StyleText(Label4, kTextLeft, 52, kTextWidth, 80);
  StyleBullet(lbBullet2, 145);
  StyleText(Label5, kTextLeft, 145, kTextWidth, 45);

  StyleHead(pnHead2);
  StyleBullet(lbBullet3, 45);
  StyleText(Label6, kTextLeft, 45, kTextWidth, 45);
  Image1.SetBounds(kTextLeft, 98, 40, 40);
  // Label7 starts 50 pixels further right, past the 40-pixel image at kTextLeft with 10 pixels to
  // spare. It narrows by the same 50, so its right edge stays at 471.
  StyleText(Label7, kTextLeft + 50, 98, kTextWidth - 50, 50);
  Label7.SetFont({"Arial", 15, false, false, ui::kBlue});
  StyleBullet(lbBullet4, 158);
  StyleText(Label8, kTextLeft, 158, kTextWidth, 40);
  bnInfo.SetBounds(kTextLeft, 204, 110, kButtonHeight);

  StyleHead(pnHead3);
  // With kClient alignment the memo takes whatever space the top-aligned head leaves, so it needs
  // no bounds.
  Memo1.SetAlign(ui::Align::kClient);
  Memo1.SetFont({"Arial", 15, false, false, ui::kBlack});
  Memo1.scrollBars = ui::ScrollBars::kVertical;
  Memo1.readOnly = true;

  StyleHead(pnHead4);
  StyleText(Label9, 16, 45, 455, 40);
  edPathName.SetBounds(16, 95, 415, 26);
  // The edit ends at 431 (16 + 415), so bnDir starts 7 pixels to its right and ends at 471, the
  // text margin.
  bnDir.SetBounds(438, 93, 33, 30);
  StyleText(Label10, 16, 135, 455, 40);
  cbMakePath.SetBounds(16, 195, 455, 24);

  StyleHead(pnHead5);
  Label11.SetBounds(16, 62, 50, 20);
  pnFrom.SetBounds(72, 60, 400, 22);
  Label12.SetBounds(16, 97, 50, 20);
  pnTo.SetBounds(72, 95, 400, 22);
  for (ui::Panel* panel : {&pnFrom, &pnTo}) {
    panel->bevelOuter = ui::Bevel3d::kNone;
    panel->alignment = ui::TextAlign::kLeft;
  }
  Gauge1.SetBounds(16, 140, 455, 28);
  Gauge1.foreColour = ui::kBlue;
  Gauge1.showText = true;

  // The first three buttons are spaced 100 pixels apart from 14. bnja and bnNein are 97 apart, and
  // bnNein ends at 503, 14 pixels inside the client width of 517.
  bnInstal.SetBounds(14, kButtonTop, kButtonWidth, kButtonHeight);
  bnBack.SetBounds(114, kButtonTop, kButtonWidth, kButtonHeight);
  bnBack.SetEnabled(false);
  bnEnd.SetBounds(214, kButtonTop, kButtonWidth, kButtonHeight);
  bnja.SetBounds(317, kButtonTop, kButtonWidth, kButtonHeight);
  bnNein.SetBounds(414, kButtonTop, kButtonWidth, kButtonHeight);
  // Panel4 frames the yes/no pair with 3 pixels on every side: left 314, top 274, width 414 + 89 -
  // 317 + 6 = 192, height 39. It reads bnja's and bnNein's Left, so it must follow their
  // SetBounds.
  Panel4.SetBounds(bnja.Left() - 3, kButtonTop - 3, bnNein.Left() + kButtonWidth - bnja.Left() + 6,
                   kButtonHeight + 6);
  Panel4.SetColour(ui::kRed);
  Panel4.bevelOuter = ui::Bevel3d::kNone;
  // The red frame and the yes/no buttons start hidden together. The static_casts give the braced
  // list a single element type.
  for (ui::Control* c : {static_cast<ui::Control*>(&Panel4), static_cast<ui::Control*>(&bnja),
                         static_cast<ui::Control*>(&bnNein)}) {
    c->SetVisible(false);
  }

  onCreate = [this] { FormCreate(); };
  onShow = [this] { FormShow(); };
  bnInstal.onClick = [this] { bnInstalClick(); };
  bnBack.onClick = [this] { bnBackClick(); };
  bnEnd.onClick = [this] { bnEndClick(); };
  bnja.onClick = [this] { bnjaClick(); };
  bnNein.onClick = [this] { bnNeinClick(); };
  bnInfo.onClick = [this] { bnInfoClick(); };
  bnDir.onClick = [this] { bnDirClick(); };
}

}  // namespace setup
