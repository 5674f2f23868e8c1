#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/dialog_window_api.h"

namespace kt::gtk {

// The window operations on the GTK dialogs while they are up, for the dialog hook's callers:
// rectangles, moves, the preview area placed into a file chooser, message results and the
// path a file chooser has selected; and the dialogs running, which a rest's start cancels.
//
// Window handles that the dialogs hand out are widgets adopted here (a dialog, the inner box
// that stands for a file dialog's hook window, a preview area); any other handle is taken as
// an X window id.
//
// The preview area sits where the file chooser puts its preview, on the right; its size is
// honoured, its exact offset is the chooser's layout.
class GtkDialogWindows : public DialogWindowApi {
 public:
  GtkDialogWindows() = default;
  GtkDialogWindows(const GtkDialogWindows&) = delete;
  GtkDialogWindows& operator=(const GtkDialogWindows&) = delete;
  ~GtkDialogWindows() override;

  // Makes `widget` a handle this adapter answers for, until the widget is destroyed.
  void Adopt(GtkWidget* widget);
  // The widget behind a handle, or nullptr when the handle is not one of ours.
  GtkWidget* WidgetOf(WindowHandle handle) const;

  // gtk_dialog_run of `dialog`, known to CancelRunning while it runs: the response it ended on.
  int RunModal(GtkWidget* dialog);
  // Answers every dialog in RunModal with GTK_RESPONSE_CANCEL, the innermost first, as its
  // Cancel button would; each run returns once control is back in its own loop.
  void CancelRunning();

  WindowHandle ParentOf(WindowHandle window) override;
  std::optional<DialogRect> WindowRectOf(WindowHandle window) override;
  std::optional<DialogRect> ClientRectOf(WindowHandle window) override;
  void MoveWindowTo(WindowHandle window,
                    std::int32_t x,
                    std::int32_t y,
                    std::int32_t width,
                    std::int32_t height,
                    Repaint repaint) override;
  void SetParentWindow(WindowHandle child, WindowHandle parent) override;
  void SetWindowPosition(WindowHandle window,
                         std::int32_t x,
                         std::int32_t y,
                         std::uint32_t flags) override;
  std::optional<DialogRect> WorkArea() override;
  PixelSize ScreenSize() override;
  std::optional<DialogMonitor> MonitorAt(const DialogRect& rect) override;
  void SetMessageResult(WindowHandle dialog, std::intptr_t result) override;
  std::string SelectedFilePath(WindowHandle dialog, int buffer_chars) override;

  // What the hook last set as the message result of `dialog`.
  std::intptr_t MessageResultOf(WindowHandle dialog) const;

  // Called when the first dialog enters RunModal (true) and when the last one leaves it
  // (false); empty: nothing is told.
  std::function<void(bool)> on_modal_changed;

 private:
  static void OnWidgetDestroyed(GtkWidget* widget, void* self);

  std::set<GtkWidget*> widgets_;
  // Preview areas and the file chooser each one is shown in.
  std::map<GtkWidget*, GtkWidget*> previews_;
  std::map<WindowHandle, std::intptr_t> message_results_;
  // The dialogs in RunModal, the outermost first; each holds a reference while it runs.
  std::vector<GtkWidget*> running_;
};

}  // namespace kt::gtk
