/*
 * Runs a GtkFileChooserDialog modally for a FileDialogRequest and writes the user's choice back
 * into that request. RunFileDialog fills the chooser, connects the handlers and blocks in
 * RunModal; one FileDialogRun on its stack is the state the handlers share through their data
 * pointer. An accepted response passes ChosenPaths, PassesChecks and the hook's veto before the
 * chosen names are stored, and stopping the "response" emission is how a refusal keeps the dialog
 * open. OnResponse leaves the outcome in the run. Destroying the dialog still sends a hook
 * message, so the run has to outlive the widget.
 */
#include "platform/linux/gtk/gtk_file_dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_text.h"
#include "platform/linux/gtk/file_filter_list.h"
#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"
#include "platform/linux/gtk/selection_text.h"

namespace kt::gtk {

namespace {

// The file chooser's remembered size and place, where GTK keeps them.
struct SavedChooserGeometry {
  // Each value is a reference from g_settings_get_value, held until RestoreChooserGeometry drops
  // it.
  GVariant* size = nullptr;
  GVariant* position = nullptr;
};

constexpr const char* kChooserSchema = "org.gtk.Settings.FileChooser";

// g_settings_new aborts the program when a schema is not installed, so the schema is looked up
// first and null is returned without it. The caller owns the returned object.
GSettings* ChooserSettings() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source != nullptr ? g_settings_schema_source_lookup(source, kChooserSchema, TRUE) : nullptr;
  if (schema == nullptr) {
    return nullptr;
  }
  // GLib treats a key missing from the schema as a fatal error too, so both keys must be there
  // before anyone reads or writes them.
  const bool complete = g_settings_schema_has_key(schema, "window-size") &&
                        g_settings_schema_has_key(schema, "window-position");
  g_settings_schema_unref(schema);
  return complete ? g_settings_new(kChooserSchema) : nullptr;
}

// Nothing is returned when the schema or one of its keys is missing. Otherwise the result must go
// to RestoreChooserGeometry once, which releases it.
std::optional<SavedChooserGeometry> SaveChooserGeometry() {
  GSettings* settings = ChooserSettings();
  if (settings == nullptr) {
    return std::nullopt;
  }
  SavedChooserGeometry saved{g_settings_get_value(settings, "window-size"),
                             g_settings_get_value(settings, "window-position")};
  g_object_unref(settings);
  return saved;
}

// Releases the saved values even when the settings cannot be opened, so `saved` must not be used
// again afterwards.
void RestoreChooserGeometry(const SavedChooserGeometry& saved) {
  if (GSettings* settings = ChooserSettings()) {
    g_settings_set_value(settings, "window-size", saved.size);
    g_settings_set_value(settings, "window-position", saved.position);
    g_object_unref(settings);
  }
  g_variant_unref(saved.size);
  g_variant_unref(saved.position);
}

// Bits of the request's flags. The read-only and extension-different bits are also results:
// OnResponse writes them back.
constexpr std::uint32_t kOfnReadOnly = 1;
constexpr std::uint32_t kOfnOverwritePrompt = 2;
constexpr std::uint32_t kOfnHideReadOnly = 4;
constexpr std::uint32_t kOfnAllowMultiSelect = 512;
constexpr std::uint32_t kOfnExtensionDifferent = 1024;
constexpr std::uint32_t kOfnPathMustExist = 2048;
constexpr std::uint32_t kOfnFileMustExist = 4096;
constexpr std::uint32_t kFnErrBufferTooSmall = 0x3003;
constexpr std::uintptr_t kIdOk = 1;
constexpr std::uintptr_t kIdCancel = 2;
constexpr char kReadOnlyChoice[] = "kt-read-only";

// Goes byte by byte. The cast matters: std::tolower is undefined for the negative values that
// bytes above 127 have where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// The text after the last dot of the name, without the dot: "a.tar.gz" gives "gz", while "notes"
// and "notes." both give an empty string.
std::string ExtensionOf(const std::string& path) {
  const std::string name = BaseName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// True for whatever exists and is not a folder, with symbolic links followed; false for a missing
// path.
bool IsFile(const std::string& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) &&
         !g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

// One file dialog while it is up; its signal handlers reach it.
struct FileDialogRun {
  GtkDialogWindows* windows = nullptr;
  FileDialogRequest* request = nullptr;
  bool save = false;
  GtkWidget* dialog = nullptr;
  // The chooser's content area. Hook messages name it as their dialog, while notify.from carries
  // the dialog widget itself.
  WindowHandle hook_window = 0;
  // In the order of the request's filter entries, so position + 1 is the filter_index. The
  // pointers are borrowed from the chooser and end with it.
  std::vector<GtkFileFilter*> filters;
  bool has_read_only_choice = false;
  // A window can be mapped more than once; this limits the initialisation to the first time.
  bool init_sent = false;
  bool notifying = false;  // After the initialisation: notifications flow.
  DialogOutcome outcome;

  // Calls the hook synchronously, or gives 0 without one. The callers in this file ignore the
  // return value; a veto of OK is read from the message result kept by `windows` instead.
  std::intptr_t Hook(std::uint32_t message,
                     std::int32_t code = 0,
                     std::uintptr_t wparam = 0) const {
    if (!request->hook) {
      return 0;
    }
    HookMessage m;
    m.dialog = hook_window;
    m.message = message;
    m.wparam = wparam;
    m.notify.from = reinterpret_cast<WindowHandle>(dialog);
    m.notify.code = code;
    return request->hook(m);
  }
};

// Blocks until the box is answered. `yes` may be null for a plain warning; with a question,
// anything but the Yes button, closing the box included, counts as no.
void ShowProblem(GtkDialogWindows& windows,
                 GtkWidget* parent,
                 const std::string& text,
                 bool question,
                 bool* yes) {
  // The text goes through "%s" because it contains file names, whose percent signs would otherwise
  // be read as format directives.
  GtkWidget* box = gtk_message_dialog_new(
      GTK_WINDOW(parent), GTK_DIALOG_MODAL, question ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_WARNING,
      question ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", text.c_str());
  const char* title = gtk_window_get_title(GTK_WINDOW(parent));
  gtk_window_set_title(GTK_WINDOW(box), title != nullptr ? title : "");
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  const int response = windows.RunModal(box);
  gtk_widget_destroy(box);
  if (yes != nullptr) {
    *yes = response == GTK_RESPONSE_YES;
  }
}

// Gives the chosen names as UTF-8. A name that cannot be converted is left out, so the result can
// be shorter than the selection, or empty. Both the list and each name in it belong to the caller
// of GTK and are freed here.
std::vector<std::string> ChosenPaths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* names = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = names; item != nullptr; item = item->next) {
    auto* name = static_cast<char*>(item->data);
    if (char* utf8 = g_filename_to_utf8(name, -1, nullptr, nullptr, nullptr)) {
      paths.emplace_back(utf8);
      g_free(utf8);
    }
    g_free(name);
  }
  g_slist_free(names);
  return paths;
}

// The checks the Windows dialog makes before it lets OK through; false keeps it open.
bool PassesChecks(FileDialogRun& run, std::string& path);

// Decides whether the dialog may close. Each refusal stops the emission, so handlers connected
// later do not see the response, and returns without setting an outcome.
void OnResponse(GtkDialog* dialog, int response, gpointer data) {
  auto& run = *static_cast<FileDialogRun*>(data);
  FileDialogRequest& request = *run.request;
  // Cancel, Escape and closing the window all end here. The error half of the outcome stays 0,
  // which tells a cancelled dialog from a failed one.
  if (response != GTK_RESPONSE_ACCEPT) {
    run.Hook(kWmCommand, 0, kIdCancel);
    run.outcome = {0, 0};
    return;
  }
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  std::vector<std::string> paths = ChosenPaths(chooser);
  if (paths.empty()) {
    g_signal_stop_emission_by_name(dialog, "response");
    return;
  }
  const bool multi = (request.flags & kOfnAllowMultiSelect) != 0;
  // With multiple selection each name is checked, a typed one as much as a clicked one.
  for (std::string& path : paths) {
    // The path is passed by reference: a default extension added by the checks ends up in `paths`,
    // and from there in the file and title buffers.
    if (!PassesChecks(run, path)) {
      g_signal_stop_emission_by_name(dialog, "response");
      return;
    }
  }
  run.Hook(kWmCommand, 0, kIdOk);
  // Cleared first, so that a result left from an earlier message cannot pass for a veto. A hook
  // that sets a nonzero result during the OK notification keeps the dialog open.
  run.windows->SetMessageResult(run.hook_window, 0);
  run.Hook(kWmNotify, kCdnFileOk);
  if (run.windows->MessageResultOf(run.hook_window) != 0) {
    g_signal_stop_emission_by_name(dialog, "response");
    return;
  }

  std::uint32_t flags = request.flags;
  // Without the tick box the read-only bit goes back as it came in.
  if (run.has_read_only_choice) {
    const char* choice = gtk_file_chooser_get_choice(chooser, kReadOnlyChoice);
    const bool ticked = choice != nullptr && std::string(choice) == "true";
    flags = ticked ? flags | kOfnReadOnly : flags & ~kOfnReadOnly;
  }
  // Only the first path is compared, without regard to case: with the default "txt", "A.TXT"
  // leaves the bit alone and "a.dat" sets it.
  if (!request.default_ext.empty() && Lower(ExtensionOf(paths[0])) != Lower(request.default_ext)) {
    flags |= kOfnExtensionDifferent;
  }
  GtkFileFilter* current = gtk_file_chooser_get_filter(chooser);
  // The index counts from 1, so the second filter gives 2. With no matching filter the request
  // keeps its old index.
  const auto found = std::find(run.filters.begin(), run.filters.end(), current);
  if (found != run.filters.end()) {
    request.filter_index = static_cast<std::int32_t>(found - run.filters.begin()) + 1;
  }

  std::optional<std::string> file_buffer =
      FileBufferOf(paths, multi, static_cast<std::size_t>(request.file_buffer_chars));
  // The dialog still closes here, but with result 0 and an error code; the request's flags and
  // file buffer are left untouched.
  if (!file_buffer) {
    run.outcome = {0, kFnErrBufferTooSmall};
    return;
  }
  request.file_buffer = std::move(*file_buffer);
  // A title that cannot be padded into its buffer is skipped without failing the dialog, unlike
  // the file buffer.
  if (!multi) {
    std::string title_buffer;
    if (PadWithNuls(BaseName(paths[0]), static_cast<std::size_t>(request.title_buffer_chars),
                    title_buffer)) {
      request.title_buffer = title_buffer;
    }
  }
  request.flags = flags;
  run.outcome = {1, 0};
}

// Adding the extension comes first, so the checks and the overwrite question below concern the
// final name. With the default "txt", "/d/report" becomes "/d/report.txt" unless a file
// "/d/report" exists, and "/d/report.v2" stays. The added part has its own dot, so default_ext is
// expected without one.
bool PassesChecks(FileDialogRun& run, std::string& path) {
  const FileDialogRequest& request = *run.request;
  // A name typed without an extension gets the default one, as on Windows.
  if (!request.default_ext.empty() && BaseName(path).find('.') == std::string::npos &&
      !IsFile(path)) {
    path += "." + request.default_ext;
  }
  if ((request.flags & kOfnFileMustExist) != 0 && !IsFile(path)) {
    ShowProblem(*run.windows, run.dialog,
                path + "\nFile not found.\nCheck the file name and try again.", false, nullptr);
    return false;
  }
  // Only the containing folder is tested, so a new file name in an existing folder passes.
  if ((request.flags & kOfnPathMustExist) != 0 &&
      !g_file_test(DirName(path).c_str(), G_FILE_TEST_IS_DIR)) {
    ShowProblem(*run.windows, run.dialog,
                path + "\nPath does not exist.\nCheck the path and try again.", false, nullptr);
    return false;
  }
  // The question runs its own modal loop inside the response handler; answering no returns the
  // user to the file dialog with the name still there to change.
  if (run.save && (request.flags & kOfnOverwritePrompt) != 0 && IsFile(path)) {
    bool yes = false;
    ShowProblem(*run.windows, run.dialog,
                BaseName(path) + " already exists.\nDo you want to replace it?", true, &yes);
    if (!yes) {
      return false;
    }
  }
  return true;
}

// Notifications start once the dialog has initialised, as on Windows.
void OnSelectionChanged(GtkFileChooser*, gpointer data) {
  auto& run = *static_cast<FileDialogRun*>(data);
  if (run.notifying) {
    run.Hook(kWmNotify, kCdnSelChange);
  }
}

void OnFolderChanged(GtkFileChooser*, gpointer data) {
  auto& run = *static_cast<FileDialogRun*>(data);
  if (run.notifying) {
    run.Hook(kWmNotify, kCdnFolderChange);
  }
}

// The chooser has no signal of its own for a change of filter, so this listens to the property's
// change notification.
void OnFilterChanged(GObject*, GParamSpec*, gpointer data) {
  auto& run = *static_cast<FileDialogRun*>(data);
  if (run.notifying) {
    run.Hook(kWmNotify, kCdnTypeChange);
  }
}

// The dialog initialises once it is on the screen, when its size is known, and has finished
// its own layout right after.
gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto& run = *static_cast<FileDialogRun*>(data);
  if (!run.init_sent) {
    run.init_sent = true;
    run.Hook(kWmInitDialog);
    // Lets the layout work caused by the hook finish while `notifying` is still false, so the
    // folder and selection signals it raises are not passed on. The current state is then reported
    // once by hand, ending with the init-done notification.
    FlushGtk();
    run.notifying = true;
    run.Hook(kWmNotify, kCdnFolderChange);
    if (gchar* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(run.dialog))) {
      g_free(selected);
      run.Hook(kWmNotify, kCdnSelChange);
    }
    run.Hook(kWmNotify, kCdnInitDone);
  }
  // FALSE lets the event go on to other handlers.
  return FALSE;
}

// Runs inside the gtk_widget_destroy call of RunFileDialog, while the run is still on its stack.
void OnDestroyed(GtkWidget*, gpointer data) {
  static_cast<FileDialogRun*>(data)->Hook(kWmDestroy);
}

}  // namespace

DialogOutcome RunFileDialog(GtkDialogWindows& windows,
                            FileDialogRequest& request,
                            FileDialogKind kind) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  const bool save = kind == FileDialogKind::kSave;
  FileDialogRun run;
  run.windows = &windows;
  run.request = &request;
  run.save = save;
  const std::string title = !request.title.empty() ? request.title : (save ? "Save As" : "Open");
  // No GTK parent is given, since the owner is a window handle; OwnDialog ties the two together
  // later.
  run.dialog = gtk_file_chooser_dialog_new(
      title.c_str(), nullptr, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(run.dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(run.dialog), GTK_RESPONSE_ACCEPT);
  // Both the dialog and its content area are adopted because both reach the hook as handles.
  windows.Adopt(run.dialog);
  GtkWidget* inner = gtk_dialog_get_content_area(GTK_DIALOG(run.dialog));
  windows.Adopt(inner);
  run.hook_window = reinterpret_cast<WindowHandle>(inner);

  for (const FilterEntry& entry : ParseFilter(request.filter)) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, entry.description.c_str());
    for (const std::string& pattern : entry.patterns) {
      // GTK matches these patterns with regard to case here, hence the pass through Caseless.
      gtk_file_filter_add_pattern(filter, Caseless(pattern).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);
    run.filters.push_back(filter);
  }
  if (!run.filters.empty()) {
    const std::int32_t index = request.filter_index;
    // The index counts from 1, and an index out of range falls back to the first filter: with
    // three filters, 2 picks filters[1], while 0 and 4 pick filters[0].
    const std::size_t chosen = index >= 1 && static_cast<std::size_t>(index) <= run.filters.size()
                                   ? static_cast<std::size_t>(index - 1)
                                   : 0;
    gtk_file_chooser_set_filter(chooser, run.filters[chosen]);
  }

  // A folder that does not exist gives way to the current one, as on Windows.
  if (!request.initial_dir.empty() &&
      g_file_test(request.initial_dir.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, request.initial_dir.c_str());
  } else {
    gchar* here = g_get_current_dir();
    gtk_file_chooser_set_current_folder(chooser, here);
    g_free(here);
  }
  // On input the buffer may hold text followed by padding, so only the part before the first NUL
  // counts.
  const std::string initial = TrimAtNull(request.file_buffer);
  if (!initial.empty()) {
    const std::string full = initial.front() == '/' || request.initial_dir.empty()
                                 ? initial
                                 : request.initial_dir + "/" + initial;
    // A file to save need not exist yet, so its name is typed into the entry, and the folder
    // changes only if the name brings one. An open dialog preselects the file only when it exists.
    if (save) {
      if (initial.find('/') != std::string::npos) {
        gtk_file_chooser_set_current_folder(chooser, DirName(full).c_str());
      }
      gtk_file_chooser_set_current_name(chooser, BaseName(initial).c_str());
    } else if (IsFile(full)) {
      gtk_file_chooser_select_filename(chooser, full.c_str());
    }
  }
  gtk_file_chooser_set_select_multiple(chooser,
                                       !save && (request.flags & kOfnAllowMultiSelect) != 0);
  // The overwrite question comes after the default extension is added, in OnResponse.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  if (!save && (request.flags & kOfnHideReadOnly) == 0) {
    gtk_file_chooser_add_choice(chooser, kReadOnlyChoice, "Open as read-only", nullptr, nullptr);
    gtk_file_chooser_set_choice(chooser, kReadOnlyChoice,
                                (request.flags & kOfnReadOnly) != 0 ? "true" : "false");
    run.has_read_only_choice = true;
  }

  // Connected before RunModal, so it runs ahead of any response handler connected later and can
  // stop the emission.
  g_signal_connect(run.dialog, "response", G_CALLBACK(OnResponse), &run);
  if (request.hook != nullptr) {
    g_signal_connect(run.dialog, "selection-changed", G_CALLBACK(OnSelectionChanged), &run);
    g_signal_connect(run.dialog, "current-folder-changed", G_CALLBACK(OnFolderChanged), &run);
    g_signal_connect(run.dialog, "notify::filter", G_CALLBACK(OnFilterChanged), &run);
    g_signal_connect_after(run.dialog, "map-event", G_CALLBACK(OnMapped), &run);
    g_signal_connect(run.dialog, "destroy", G_CALLBACK(OnDestroyed), &run);
  }
  OwnDialog(windows, run.dialog, request.owner);
  // GTK keeps the size a file chooser closes at for the next one; a hook that widens the
  // dialog would otherwise make every later dialog larger than the one before.
  const std::optional<SavedChooserGeometry> geometry =
      request.hook != nullptr ? SaveChooserGeometry() : std::nullopt;
  windows.RunModal(run.dialog);
  // Destroying and flushing come before the geometry is restored, so that the size GTK stores on
  // closing is overwritten and not the other way round.
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  if (geometry) {
    RestoreChooserGeometry(*geometry);
  }
  return run.outcome;
}

std::optional<std::string> FileTitleOf(std::string_view path, int buffer_chars) {
  if (path.empty() || path.back() == '/') {
    return std::nullopt;
  }
  const std::size_t slash = path.rfind('/');
  std::string title(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // The comparison leaves room for a terminating NUL: "a.txt" has 5 units, so a buffer of 5 is
  // refused and one of 6 is enough. A negative size counts as 0, which nothing fits.
  if (Utf16Length(title) >= static_cast<std::size_t>(std::max(buffer_chars, 0))) {
    return std::nullopt;
  }
  return title;
}

}  // namespace kt::gtk
