#include "core/mdl_sovane.h"

namespace kt {

bool mdlSovane::CheckAuth() const {
  // A cell not set holds -1, which no stored digit equals.
  return EnteredCode == StoredCode;
}

}  // namespace kt
