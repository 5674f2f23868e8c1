#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_event_sink.h"
#include "dialogs/dialog_font.h"
#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt {

class DialogFrame;
class GCommonDialog;
class GlobalMemoryApi;
class PrinterObject;

// Listeners of cCommonDialog's events; each handler is optional.
class cCommonDialogEvents {
 public:
  virtual ~cCommonDialogEvents() = default;
  virtual void InitDialog(WindowHandle /*hDlg*/) {}
  virtual void FileChange(WindowHandle /*hDlg*/) {}
  virtual void FolderChange(WindowHandle /*hDlg*/) {}
  virtual void TypeChange(WindowHandle /*hDlg*/) {}
  // Setting `bCancel` keeps the file dialog open.
  virtual void ConfirmOK(bool& /*bCancel*/) {}
  virtual void WMCommand(WindowHandle /*hDlg*/,
                         std::uintptr_t& /*wParam*/,
                         std::intptr_t& /*lParam*/) {}
  virtual void DialogClose() {}
};

// cCommonDialog: the common dialogs as one object. The caller sets properties, calls a Show
// operation and reads the results from the same properties. With HookDialog the dialog's
// messages come back as events. Errors are thrown as DialogError.
class cCommonDialog : public DialogEventSink {
 public:
  cCommonDialog(DialogApi& dialogs, DialogWindowApi& windows, GlobalMemoryApi& memory);
  cCommonDialog(const cCommonDialog&) = delete;
  cCommonDialog& operator=(const cCommonDialog&) = delete;
  ~cCommonDialog() override;

  void AddListener(cCommonDialogEvents* listener);
  void RemoveListener(cCommonDialogEvents* listener);

  // The frame that ExtendDialog moves into the file dialog; it must outlive its use.
  void SetPreviewFrame(DialogFrame* frame) { preview_frame_ = frame; }

  bool CancelError() const { return cancel_error_; }
  void SetCancelError(bool value) { cancel_error_ = value; }
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string_view value) { filter_ = value; }
  std::int32_t FilterIndex() const { return filter_index_; }
  void SetFilterIndex(std::int32_t value) { filter_index_ = value; }
  // Reading leaves out the NUL characters that a multiple selection stores.
  std::string Filename() const;
  void SetFilename(std::string_view value) { filename_ = value; }
  const std::string& FileTitle() const { return file_title_; }
  void SetFileTitle(std::string_view value) { file_title_ = value; }
  const std::string& InitDir() const { return init_dir_; }
  void SetInitDir(std::string_view value) { init_dir_ = value; }
  const std::string& DialogTitle() const { return dialog_title_; }
  void SetDialogTitle(std::string_view value) { dialog_title_ = value; }
  const std::string& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(std::string_view value) { default_ext_ = value; }
  std::uint32_t flags() const { return flags_; }
  void SetFlags(std::uint32_t value) { flags_ = value; }
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t value) { color_ = value; }
  std::int32_t CustomColor(int i);
  void SetCustomColor(int i, std::int32_t value);
  DialogFont& Font();
  const std::string& FontName() { return Font().name; }
  void SetFontName(std::string_view value) { Font().name = value; }
  std::int32_t FontSize();
  void SetFontSize(std::int32_t value) { Font().size = value; }
  bool FontBold() { return Font().bold; }
  void SetFontBold(bool value);
  bool FontItalic() { return Font().italic; }
  void SetFontItalic(bool value) { Font().italic = value; }
  bool FontUnderline() { return Font().underline; }
  void SetFontUnderline(bool value) { Font().underline = value; }
  bool FontStrikethru() { return Font().strikethru; }
  void SetFontStrikethru(bool value) { Font().strikethru = value; }
  std::uint32_t FontColor() const { return font_color_; }
  void SetFontColor(std::uint32_t value) { font_color_ = value; }
  std::int32_t Min() const { return min_; }
  void SetMin(std::int32_t value) { min_ = value; }
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t value) { max_ = value; }
  std::int32_t Copies() const { return copies_; }
  void SetCopies(std::int32_t value) { copies_ = value; }
  std::int32_t FromPage() const { return from_page_; }
  void SetFromPage(std::int32_t value) { from_page_ = value; }
  std::int32_t ToPage() const { return to_page_; }
  void SetToPage(std::int32_t value) { to_page_ = value; }
  PrinterObject* Object() const { return object_; }
  void SetObject(PrinterObject* value) { object_ = value; }
  WindowHandle hWnd() const { return hwnd_; }
  void SethWnd(WindowHandle value) { hwnd_ = value; }
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(std::string_view value) { help_file_ = value; }
  std::uint32_t HelpCommand() const { return help_command_; }
  void SetHelpCommand(std::uint32_t value) { help_command_ = value; }
  const std::string& HelpContext() const { return help_context_; }
  void SetHelpContext(std::string_view value) { help_context_ = value; }
  const std::string& HelpKey() const { return help_key_; }
  void SetHelpKey(std::string_view value) { help_key_ = value; }
  std::int32_t MaxFileSize() const { return max_file_size_; }
  void SetMaxFileSize(std::int32_t value) { max_file_size_ = value; }
  bool PrinterDefault() const { return printer_default_; }
  void SetPrinterDefault(bool value) { printer_default_ = value; }
  bool HookDialog() const { return hook_dialog_; }
  void SetHookDialog(bool value) { hook_dialog_ = value; }
  std::intptr_t hInstance() const { return h_instance_; }
  void SethInstance(std::intptr_t value) { h_instance_ = value; }
  std::intptr_t TemplateName() const { return template_name_; }
  void SetTemplateName(std::intptr_t value) { template_name_ = value; }
  // The printer device context the last accepted print dialog gave.
  std::intptr_t PrinterDC() const { return printer_dc_; }

  // The full path selected in the open-file dialog whose hook window is `hDlg`.
  std::string GetSelFileName(WindowHandle hDlg);

  // Modal; each returns when its dialog has closed. A failed dialog throws
  // DialogError(extended error OR 13450); with CancelError a cancel throws 20001.
  void ShowOpen();
  void ShowSave();
  void ShowColor();
  void ShowFont();
  void ShowPrinter();
  void ShowHelp();

  // Splits the stored Filename into folder and names (sFiles[0] is the first name). Callers
  // pass "" and 0: the count continues from the value passed in and the folder is only
  // filled when it is "" on entry.
  void ParseMultiFileName(std::string& sDir,
                          std::vector<std::string>& sFiles,
                          std::int32_t& iFileCount) const;

  void cdLoadLibrary(std::string_view DllName);
  void cdFreeLibrary();

  // Window operations for the event handlers.
  void CentreDialog(WindowHandle hDlg, std::optional<WindowHandle> oCentreTo);
  void ExtendDialog(WindowHandle hDlg);
  void ExtendClean(WindowHandle hWnd);
  void GetDialogSize(WindowHandle hDlg,
                     std::int32_t& lL,
                     std::int32_t& lT,
                     std::int32_t& lW,
                     std::int32_t& lH);
  void SetHelpPosition(std::int32_t X,
                       std::int32_t Y,
                       std::int32_t dx,
                       std::int32_t dy,
                       std::int32_t eWindowType);

  std::string ApiErrorText(std::uint32_t code);

  // The event-raising operations, called by the dialog hook.
  std::int32_t InitDialog(WindowHandle hDlg) override;
  std::int32_t FileChange(WindowHandle hDlg) override;
  std::int32_t FolderChange(WindowHandle hDlg) override;
  std::int32_t TypeChange(WindowHandle hDlg) override;
  bool ConfirmOK() override;
  void WMCommand(WindowHandle hDlg, std::uintptr_t& wParam, std::intptr_t& lParam) override;
  void DialogClose() override;
  void InitDone(WindowHandle hDlg) override;

 private:
  GCommonDialog& Dialog();
  std::string Source();
  void RaiseDialogError();
  WindowHandle RealDialog(WindowHandle hDlg);

  DialogApi& dialogs_;
  DialogWindowApi& windows_;
  GlobalMemoryApi& memory_;
  std::unique_ptr<GCommonDialog> dialog_;
  std::vector<cCommonDialogEvents*> listeners_;
  DialogFrame* preview_frame_ = nullptr;
  // The size ExtendDialog gave the dialog window and the place CentreDialog chose for it,
  // applied again when the dialog has done its own layout.
  struct Widened {
    WindowHandle window = 0;
    DialogRect rect;
  };
  std::optional<Widened> widened_;

  bool cancel_error_ = false;
  std::string filter_;
  std::int32_t filter_index_ = 1;
  std::string filename_;
  std::string file_title_;
  std::string init_dir_;
  std::string dialog_title_;
  std::string default_ext_;
  std::uint32_t flags_ = 0;
  std::int32_t color_ = 0;
  std::optional<DialogFont> font_;
  std::uint32_t font_color_ = 0;
  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
  std::int32_t copies_ = 0;
  std::int32_t from_page_ = 0;
  std::int32_t to_page_ = 0;
  PrinterObject* object_ = nullptr;
  WindowHandle hwnd_ = 0;
  std::string help_file_;
  std::uint32_t help_command_ = 0;
  std::string help_context_;
  std::string help_key_;
  std::int32_t max_file_size_ = 0;
  bool printer_default_ = false;
  bool hook_dialog_ = false;
  std::intptr_t h_instance_ = 0;
  std::intptr_t template_name_ = 0;
  bool is_file_dialog_ = false;
  std::intptr_t printer_dc_ = 0;
};

}  // namespace kt
