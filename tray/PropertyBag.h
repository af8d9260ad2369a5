#pragma once
// Stored control settings held in memory, by name: what a host window keeps
// for the controls placed on it.
#include <map>
#include <string>

#include "platform/PropertyBag.h"

class PropertyBag : public IPropertyBag {
 public:
  PropertyBag() = default;
  PropertyBag(std::initializer_list<std::pair<const std::string, PropertyValue>> values)
      : values_(values) {}

  PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) override;
  void WriteProperty(const std::string& name, const PropertyValue& value,
                     const PropertyValue& defaultValue) override;

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  const std::map<std::string, PropertyValue>& Values() const { return values_; }

 private:
  std::map<std::string, PropertyValue> values_;
};
