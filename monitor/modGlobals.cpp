/*
 * Holds the shared record and resets it by assigning a fresh one.
 */
#include "monitor/modGlobals.h"

GlobalsRecord modGlobals;

void ResetGlobals() { modGlobals = GlobalsRecord{}; }
