#pragma once
// Where activity comes from on desktops that do not hand out the cursor and
// the keys: whatever tells, once a poll, whether the user did something. The
// compositor's idle notifications are one such source; a system idle timer
// (the time since the last input) is another.

// Something that answers, once a poll, whether the user was active since the
// previous poll.
class IActivitySource {
 public:
  virtual ~IActivitySource() = default;
  virtual bool ActiveSincePoll() = 0;
};
