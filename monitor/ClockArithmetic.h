#pragma once
// The arithmetic behind every platform's clock: local date and time as
// seconds, and whole seconds slept from two counters of the time since
// start-up, one that runs while the computer sleeps and one that does not.
#include <cstdint>

#include "platform/Clock.h"

// Whole seconds since the epoch for a local date and time, by the C
// library's rules for local time (daylight saving time as it decides).
int64_t LocalSeconds(const LocalDateTime& t);
// The local date and time of seconds since the epoch, by the same rules.
LocalDateTime LocalDateTimeAt(int64_t seconds);

// Whole seconds slept since referenceGap was taken: the growth of gap (the
// sleeping counter less the waking one, in units of which unitsPerSecond
// make a second). The reference moves on by exactly the seconds returned, so
// the part below half a second (the jitter between the two reads, or a
// short sleep) reads 0 and is carried to the next call.
int64_t TakeWholeSeconds(int64_t& referenceGap, int64_t gap, int64_t unitsPerSecond);
