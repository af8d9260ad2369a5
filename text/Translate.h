#pragma once
// The one lookup of every text a person reads. The source texts are the
// program's English texts; a text the user's catalogues lack stays as it is.
// The template po/rsitempolino.pot is extracted from the calls below.
#include <string>
#include <vector>

#include "text/Catalogue.h"

class IRuntime;

namespace text {

// The catalogues to consult, the most wanted language first; none gives the
// source texts everywhere.
void Use(std::vector<Catalogue> catalogues);

// Reads the catalogues of the user's languages from the runtime's catalogue
// folder (<folder>/<language>/LC_MESSAGES/rsitempolino.mo) and uses them.
// Returns the names of the folders whose catalogue was read.
std::vector<std::string> LoadUserCatalogues(IRuntime& runtime);

}  // namespace text

// A text a person reads, in the user's language.
std::string tx(const char* source);
std::string tx(const std::string& source);
// A text that shows the count n: the singular's or the plural's translation,
// in the form the language's rule picks for n.
std::string ntx(const char* singular, const char* plural, unsigned long n);

// Marks a text in a table for the template; it is looked up with tx() where
// it is shown.
#ifndef N_
#define N_(source) source
#endif
