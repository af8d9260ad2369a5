/*
 * Keeps the list of catalogues in use and looks texts up in it, in order of preference.
 * LoadUserCatalogues fills the list through Use; until then tx and ntx return the source texts.
 * Both return copies, so their results stay valid after the list is replaced.
 */
#include "text/Translate.h"

#include "platform/Failure.h"
#include "platform/Runtime.h"

namespace text {

namespace {

// A local static is built on first call, so lookups made while other globals are being initialised
// find a valid list.
std::vector<Catalogue>& InUse() {
  static std::vector<Catalogue> catalogues;
  return catalogues;
}

}  // namespace

void Use(std::vector<Catalogue> catalogues) { InUse() = std::move(catalogues); }

std::vector<std::string> LoadUserCatalogues(IRuntime& runtime) {
  std::vector<Catalogue> catalogues;
  std::vector<std::string> read;
  const std::string folder = runtime.CatalogueFolder();
  if (!folder.empty()) {
    const std::string sep = runtime.PathSeparator();
    const Catalogue::Convert convert = [&runtime](const std::string& utf8) { return runtime.FromUtf8(utf8); };
    for (const std::string& language : runtime.UserLanguages()) {
      const std::string path = folder + sep + language + sep + "LC_MESSAGES" + sep + "rsitempolino.mo";
      if (!runtime.IsNormalFile(path)) continue;
      Catalogue catalogue;
      try {
        // A catalogue that cannot be read or is damaged leaves that
        // language out; the texts fall back to the next one.
        if (!catalogue.Load(runtime.ReadFile(path), convert)) continue;
      } catch (const Failure&) {
        continue;
      }
      catalogues.push_back(std::move(catalogue));
      read.push_back(language);
    }
  }
  // Runs even when no folder or catalogue was found, so an earlier list is replaced by an empty
  // one.
  Use(std::move(catalogues));
  return read;
}

}  // namespace text

std::string tx(const char* source) {
  for (const text::Catalogue& catalogue : text::InUse())
    if (const std::string* found = catalogue.Find(source)) return *found;
  return source;
}

std::string tx(const std::string& source) { return tx(source.c_str()); }

std::string ntx(const char* singular, const char* plural, unsigned long n) {
  // Only the singular is the key; the plural text serves just the fallback below.
  for (const text::Catalogue& catalogue : text::InUse())
    if (const std::string* found = catalogue.FindPlural(singular, n)) return *found;
  return n == 1 ? singular : plural;
}
