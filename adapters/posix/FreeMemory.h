#pragma once
// The C library's heap, kept from holding on to memory the program freed:
// the break windows are made for each break and discarded after it, and what
// they used is given back to the system rather than kept for the next one.

// Large blocks (window images, font caches) each get pages of their own,
// returned when freed, instead of a place in the heap that then stays with
// the process. Called once at start.
void KeepLargeBlocksApart();

// Returns the free memory at the heaps' ends and the free pages inside them.
void GiveBackFreeMemory();
