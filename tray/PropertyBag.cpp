/*
 * Writing a value equal to its default erases the entry, so a later read of that name returns
 * whatever default the reader passes in.
 */
#include "tray/PropertyBag.h"

PropertyValue PropertyBag::ReadProperty(const std::string& name, const PropertyValue& defaultValue) {
  const auto it = values_.find(name);
  return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const std::string& name, const PropertyValue& value,
                                const PropertyValue& defaultValue) {
  // Pictures compare by identity: none equals none.
  if (value == defaultValue) values_.erase(name);
  else values_[name] = value;
}
