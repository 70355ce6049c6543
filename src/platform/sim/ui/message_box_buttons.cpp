/*
 * Maps a message box's button set to its captions and answers in display order, with the
 * accelerator marked by &. A value outside the four cases falls through to a lone OK.
 */
#include "platform/sim/ui/message_box_buttons.h"

namespace setup::sim {

std::vector<std::pair<std::string, MessageResult>> MessageBoxButtons(MessageButtons buttons) {
  const std::pair<std::string, MessageResult> ok{"OK", MessageResult::kOk};
  const std::pair<std::string, MessageResult> cancel{"Abbrechen", MessageResult::kCancel};
  const std::pair<std::string, MessageResult> yes{"&Ja", MessageResult::kYes};
  const std::pair<std::string, MessageResult> no{"&Nein", MessageResult::kNo};
  switch (buttons) {
    case MessageButtons::kOk:
      return {ok};
    case MessageButtons::kOkCancel:
      return {ok, cancel};
    case MessageButtons::kYesNo:
      return {yes, no};
    case MessageButtons::kYesNoCancel:
      return {yes, no, cancel};
  }
  return {ok};
}

}  // namespace setup::sim
