/*
 * Cuts a text into fields with a position that only moves forward, and remembers whether the last
 * delimiter was a comma, so that Next can tell an empty last field from the end of the text.
 */
#include "settings/SettingsFile.h"

#include "platform/Failure.h"
#include "settings/LeadingNumber.h"
#include "text/Translate.h"

bool SettingsFileFields::AtLineEnd() const {
  return pos_ >= bytes_.size() || bytes_[pos_] == ',' || bytes_[pos_] == '\n' ||
         bytes_[pos_] == '\r';
}

std::string SettingsFileFields::Next() {
  // After "a," one empty field is still due; after "a" alone, or "a" and a line end, the text is
  // over.
  if (pos_ >= bytes_.size() && !afterComma_) throw Failure(tx(failure::FileEndsEarly));
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  std::string field;
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    const size_t close = bytes_.find('"', pos_ + 1);
    // Without a closing quote the field takes all remaining bytes, line ends included.
    const size_t end = close == std::string::npos ? bytes_.size() : close;
    field = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string::npos ? end : close + 1;
    while (!AtLineEnd()) ++pos_;
  } else {
    const size_t start = pos_;
    while (!AtLineEnd()) ++pos_;
    field = bytes_.substr(start, pos_ - start);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
  }
  // Step over the delimiter: a comma, or a line end (CR, LF or CR LF).
  afterComma_ = pos_ < bytes_.size() && bytes_[pos_] == ',';
  if (afterComma_) {
    ++pos_;
  } else if (pos_ < bytes_.size() && bytes_[pos_] == '\r') {
    ++pos_;
    // CR LF must count as one end, or the LF would yield an extra empty field.
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  } else if (pos_ < bytes_.size()) {
    ++pos_;  // '\n'
  }
  return field;
}

int32_t SettingsFileNumber(const std::string& field) {
  const size_t eq = field.find('=');
  return LeadingNumber(eq == std::string::npos ? field : field.substr(eq + 1));
}
