/*
 * Implements every Ui call by throwing WindowUsed with the operation's name, so a console test
 * program that reaches any window operation fails with a logic_error instead of getting a made-up
 * answer.
 */
#include "no_window_ui.h"

#include <string>

namespace setup::e2e {

// The message reads, for Screen: "this test program has no windows, yet Ui::Screen was called".
WindowUsed::WindowUsed(const char* operation)
    : std::logic_error(std::string("this test program has no windows, yet Ui::") + operation +
                       " was called") {}

ScreenFacts NoWindowUi::Screen() { throw WindowUsed("Screen"); }
FrameExtent NoWindowUi::Frame(const ui::Form&) { throw WindowUsed("Frame"); }
MessageResult NoWindowUi::ShowMessageBox(const MessageBoxRequest&) {
  throw WindowUsed("ShowMessageBox");
}
std::optional<std::string> NoWindowUi::BrowseForFolder(const FolderBrowseRequest&) {
  throw WindowUsed("BrowseForFolder");
}
void NoWindowUi::FormCreated(ui::Form&) { throw WindowUsed("FormCreated"); }
void NoWindowUi::FormDestroyed(ui::Form&) { throw WindowUsed("FormDestroyed"); }
void NoWindowUi::FormChanged(ui::Form&, Change) { throw WindowUsed("FormChanged"); }
void NoWindowUi::ControlChanged(ui::Control&, Change) { throw WindowUsed("ControlChanged"); }
void NoWindowUi::TimerChanged(ui::Timer&) { throw WindowUsed("TimerChanged"); }
// Throws before calling done even once, so no wait loop runs.
void NoWindowUi::RunUntil(const std::function<bool()>&) { throw WindowUsed("RunUntil"); }
void NoWindowUi::Repaint(ui::Form&) { throw WindowUsed("Repaint"); }

}  // namespace setup::e2e
