/*
 * Supplies the exercise window's Dutch text as one shared string, built on the first call and
 * handed out by reference afterwards.
 */
#include "ui/info/frmOefeningen.h"

namespace frmOefeningen {

const std::string& Text1() {
  // Adjacent literals join without a break, so only the \r\n escapes end lines; one falls
  // mid-sentence, after "polsen zo".
  static const std::string text =
      "Herhaal de volgende oefening 3x voor zo'n 30 seconden. Zorg ervoor dat er bij deze "
      "oefeningen slechts een licht gevoel van rek optreedt en zeker geen pijn. Als er toch "
      "pijn optreedt verminder dan het aantal herhalingen en verkort de duur van de oefening. "
      "Adem tijdens de oefeningen rustig door.\r\n"
      "\r\n"
      "Hef de armen tot boven het hoofd en vlecht de vingers van beide handen in elkaar. "
      "Draai dan de polsen zo \r\n"
      "dat de handpalmen naar het plafond wijzen en strek de armen tot je een lichte rek "
      "voelt.\r\n";
  return text;
}

}  // namespace frmOefeningen
