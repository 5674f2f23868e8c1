#pragma once

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt {

// What a hooked dialog's messages are turned into. cCommonDialog implements it and raises
// each call as its event of the same name.
class DialogEventSink {
 public:
  virtual ~DialogEventSink() = default;
  virtual std::int32_t InitDialog(WindowHandle hDlg) = 0;
  virtual std::int32_t FileChange(WindowHandle hDlg) = 0;
  virtual std::int32_t FolderChange(WindowHandle hDlg) = 0;
  virtual std::int32_t TypeChange(WindowHandle hDlg) = 0;
  // False keeps the file dialog open.
  virtual bool ConfirmOK() = 0;
  virtual void WMCommand(WindowHandle hDlg, std::uintptr_t& wParam, std::intptr_t& lParam) = 0;
  virtual void DialogClose() = 0;
  // The file dialog has finished its own layout (no event): a dialog widened at
  // initialisation is widened again here, since some systems lay it out once more.
  virtual void InitDone(WindowHandle hDlg) = 0;
};

}  // namespace kt
