/*
 * Reads a .mo file held in memory and answers text lookups from it. The constructor parses the
 * bytes once into a map from source text to translation, and the header entry picks the plural
 * rule. Keys and translations are views into the stored bytes, so those must stay unchanged for as
 * long as the map or a returned pointer is used.
 */
#include "languages/mo_catalogue.h"

#include <cstring>
#include <utility>

namespace kt {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

std::uint32_t Swapped(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xff00) | ((value << 8) & 0xff0000) | (value << 24);
}

// The text of `key` in a header such as "Plural-Forms: nplurals=2; plural=(n != 1);\n".
std::string_view HeaderField(std::string_view header, std::string_view key) {
  const std::size_t at = header.find(key);
  if (at == std::string_view::npos) {
    return {};
  }
  const std::size_t start = at + key.size();
  // With no line break left, npos minus start is still a huge count, which substr cuts down to the
  // end of the header.
  return header.substr(start, header.find('\n', start) - start);
}

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\t') {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

MoCatalogue::MoCatalogue(std::string bytes) : bytes_(std::move(bytes)) {
  Parse();
}

void MoCatalogue::Parse() {
  const std::size_t size = bytes_.size();
  auto word = [this, size](std::size_t offset, bool swap, std::uint32_t& out) {
    // Comparing the offset first keeps the unsigned subtraction from wrapping round.
    if (offset > size || size - offset < 4) {
      return false;
    }
    // Copied bytewise because an offset from the file need not be aligned for a 32-bit read.
    std::memcpy(&out, bytes_.data() + offset, 4);
    out = swap ? Swapped(out) : out;
    return true;
  };
  std::uint32_t magic = 0;
  if (!word(0, false, magic) || (magic != kMagic && magic != kSwappedMagic)) {
    return;
  }
  const bool swap = magic == kSwappedMagic;
  std::uint32_t count = 0;
  std::uint32_t originals = 0;
  std::uint32_t translated = 0;
  if (!word(8, swap, count) || !word(12, swap, originals) || !word(16, swap, translated)) {
    return;
  }
  // Each string: its length and offset; msgfmt puts a NUL after it, which Lookup relies on.
  auto string_at = [&](std::size_t table, std::uint32_t index, std::string_view& out) {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    const std::size_t entry = table + std::size_t{index} * 8;
    // The string and its closing NUL must both fit, hence "<=": 5 bytes of text need at least 6
    // left.
    if (!word(entry, swap, length) || !word(entry + 4, swap, offset) || offset > size ||
        size - offset <= length || bytes_[offset + length] != '\0') {
      return false;
    }
    out = std::string_view(bytes_.data() + offset, length);
    return true;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original;
    std::string_view translation;
    if (!string_at(originals, i, original) || !string_at(translated, i, translation)) {
      // One bad entry discards all the translations, so a damaged file never serves just a part of
      // its texts.
      translations_.clear();
      return;
    }
    if (original.empty()) {
      ReadPluralRule(translation);
      continue;
    }
    // A plural entry's original is singular, NUL, plural; only the singular becomes the key. The
    // translation keeps its inner NULs for LookupPlural, and emplace keeps the first of two equal
    // keys.
    translations_.emplace(original.substr(0, original.find('\0')), translation);
  }
}

void MoCatalogue::ReadPluralRule(std::string_view header) {
  const std::string rule = WithoutSpaces(HeaderField(header, "Plural-Forms:"));
  // The rule is compared as text, not evaluated. Any other rule leaves the default, singular for
  // one, and the known flag false.
  if (rule == "nplurals=1;plural=0;") {
    plural_rule_ = PluralRule::kOneForm;
    plural_rule_known_ = true;
  } else if (rule == "nplurals=2;plural=(n!=1);" || rule == "nplurals=2;plural=n!=1;") {
    plural_rule_ = PluralRule::kSingularForOne;
    plural_rule_known_ = true;
  }
}

const char* MoCatalogue::Lookup(const char* source) const {
  const auto found = translations_.find(source);
  // The data is NUL-terminated, as string_at checked, so a plural entry yields its first form
  // here.
  return found == translations_.end() ? source : found->second.data();
}

const char* MoCatalogue::LookupPlural(const char* singular,
                                      const char* plural,
                                      unsigned long count) const {
  const auto found = translations_.find(singular);
  if (found == translations_.end()) {
    return count == 1 ? singular : plural;
  }
  // With the two-form rule a count of 1 takes form 0, while 0 or 5 takes form 1, reached by
  // skipping past one NUL.
  std::size_t form = plural_rule_ == PluralRule::kSingularForOne && count != 1 ? 1 : 0;
  std::string_view forms = found->second;
  for (; form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) {
      return found->second.data();  // fewer forms than the rule: the first
    }
    forms.remove_prefix(end + 1);
  }
  return forms.data();
}

}  // namespace kt
