/*
 * Reads a .mo catalogue's bytes into two maps, one for plain texts and one for texts with plural
 * forms, and answers lookups from them. Load checks the magic number, picks the byte order, then
 * walks two parallel tables whose entry i holds a source text and its translation. The header
 * entry supplies the plural rule that FindPlural later uses to choose among stored forms. Reads of
 * the input go through Bytes, which checks bounds first, and the maps own copies, so the input
 * need not outlive Load.
 */
#include "text/Catalogue.h"

#include <cstdint>
#include <vector>

namespace text {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

class Bytes {
 public:
  Bytes(std::string_view s, bool swapped) : s_(s), swapped_(swapped) {}
  bool Word(std::size_t at, std::uint32_t& out) const {
    // Testing `at` against the size first keeps the unsigned subtraction from wrapping below zero.
    if (at > s_.size() || s_.size() - at < 4) return false;
    const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s_[at + i])); };
    // Unswapped means little-endian: the bytes de 12 04 95 give 0x950412de. Swapped reads the
    // first byte as the highest.
    out = swapped_ ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
    return true;
  }
  // The string that entry i of the table at `table` points to.
  bool Text(std::uint32_t table, std::uint32_t i, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    // An entry takes 8 bytes, length then offset: entry 2 of a table at 28 starts at 44.
    const std::size_t at = static_cast<std::size_t>(table) + static_cast<std::size_t>(i) * 8;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    if (offset > s_.size() || s_.size() - offset < length) return false;
    out = s_.substr(offset, length);
    return true;
  }

 private:
  std::string_view s_;
  bool swapped_;
};

// The value of one header line ("Plural-Forms: ...").
std::string HeaderField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    // The colon must follow the name directly, so a longer field name with the same beginning does
    // not match. The blank after the colon stays in the value.
    if (line.substr(0, name.size()) == name && line.size() > name.size() && line[name.size()] == ':')
      return std::string(line.substr(name.size() + 1));
    start = end + 1;
  }
  return {};
}

// Gives one more piece than there are NULs, so empty text yields one empty string.
std::vector<std::string> Split(std::string_view forms) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t nul = forms.find('\0', start);
    out.emplace_back(forms.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  return out;
}

}  // namespace

bool Catalogue::Load(std::string_view mo, const Convert& convert) {
  entries_.clear();
  forms_.clear();
  rule_ = PluralRule();
  std::uint32_t magic = 0;
  if (!Bytes(mo, false).Word(0, magic) || (magic != kMagic && magic != kMagicSwapped)) return false;
  const Bytes bytes(mo, magic == kMagicSwapped);
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  // The upper 16 bits of the revision are the major number; 0 and 1 are accepted, with any minor
  // number.
  if (!bytes.Word(4, revision) || !bytes.Word(8, count) || !bytes.Word(12, originals) ||
      !bytes.Word(16, translations) || (revision >> 16) > 1)
    return false;
  const auto put = [&](std::string_view s) { return convert ? convert(std::string(s)) : std::string(s); };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    if (!bytes.Text(originals, i, source) || !bytes.Text(translations, i, translation)) {
      entries_.clear();
      forms_.clear();
      return false;
    }
    // The empty source text marks the header. If its rule does not parse, the default rule set
    // above stays in force.
    if (source.empty()) {
      const std::string plural = HeaderField(translation, "Plural-Forms");
      if (!plural.empty()) rule_.Parse(plural);
      continue;
    }
    const std::size_t nul = source.find('\0');
    if (nul != std::string_view::npos) {
      std::vector<std::string> forms;
      // Splitting comes before converting, so the converter gets one form at a time, without NULs.
      for (const std::string& form : Split(translation)) forms.push_back(put(form));
      forms_[std::string(source.substr(0, nul))] = std::move(forms);
    } else if (!translation.empty()) {
      entries_[std::string(source)] = put(translation);
    }
  }
  return true;
}

const std::string* Catalogue::Find(std::string_view source) const {
  const auto it = entries_.find(std::string(source));
  return it == entries_.end() ? nullptr : &it->second;
}

const std::string* Catalogue::FindPlural(std::string_view singular, unsigned long n) const {
  const auto it = forms_.find(std::string(singular));
  if (it == forms_.end()) return nullptr;
  const auto form = static_cast<std::size_t>(rule_.FormFor(n));
  // An empty form counts as untranslated, so the caller can fall back.
  if (form >= it->second.size() || it->second[form].empty()) return nullptr;
  return &it->second[form];
}

}  // namespace text
