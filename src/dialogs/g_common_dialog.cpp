/*
 * Builds the shared call object, from which the dialog kinds are then constructed.
 */
#include "dialogs/g_common_dialog.h"

namespace kt {

GCommonDialog::GCommonDialog(DialogApi& dialogs, DialogWindowApi& windows)
    : call_(dialogs, windows) {}

}  // namespace kt
