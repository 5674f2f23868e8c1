#include "platform/linux/gtk/paper_codes.h"

namespace kt::gtk {

namespace {

struct Known {
  const char* name;
  std::int16_t code;
};

constexpr Known kKnown[] = {
    {"na_letter", 1}, {"na_ledger", 4}, {"na_legal", 5}, {"na_executive", 7},
    {"iso_a3", 8},    {"iso_a4", 9},    {"iso_a5", 11},  {"jis_b4", 12},
    {"jis_b5", 13},   {"iso_dl", 27},   {"iso_c5", 28},  {"iso_b5", 34},
};

}  // namespace

std::int16_t PaperCodeOf(const std::string& gtk_name) {
  for (const Known& known : kKnown) {
    if (gtk_name == known.name) {
      return known.code;
    }
  }
  return 256;
}

std::string PaperNameOf(std::int32_t code) {
  for (const Known& known : kKnown) {
    if (code == known.code) {
      return known.name;
    }
  }
  return "";
}

}  // namespace kt::gtk
