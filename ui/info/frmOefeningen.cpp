/*
 * Produces the exercise text for a text box: the whole passage is translated first, then its line
 * ends are converted.
 */
#include "ui/info/frmOefeningen.h"

#include "text/Translate.h"

namespace frmOefeningen {

std::string Text1() {
  // The catalogue holds the text with plain line ends; the box shows CR LF.
  const std::string text = tx(
      "Herhaal de volgende oefening 3x voor zo'n 30 seconden. Zorg ervoor dat er bij deze "
      "oefeningen slechts een licht gevoel van rek optreedt en zeker geen pijn. Als er toch "
      "pijn optreedt verminder dan het aantal herhalingen en verkort de duur van de oefening. "
      "Adem tijdens de oefeningen rustig door.\n"
      "\n"
      "Hef de armen tot boven het hoofd en vlecht de vingers van beide handen in elkaar. "
      "Draai dan de polsen zo \n"
      "dat de handpalmen naar het plafond wijzen en strek de armen tot je een lichte rek "
      "voelt.\n");
  std::string out;
  // Runs after the lookup, since the catalogue's key has plain line ends. "a\nb" becomes "a\r\nb";
  // a text already holding CR LF would get a second CR.
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace frmOefeningen
