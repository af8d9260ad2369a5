#pragma once
// Where a control's stored settings live: values by name, each with a default.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/Picture.h"

using PropertyValue = std::variant<int32_t, std::string, Picture>;

class IPropertyBag {
 public:
  virtual ~IPropertyBag() = default;
  // The stored value, or defaultValue when none is stored.
  virtual PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) = 0;
  // Stores a value; a value equal to its default is not stored.
  virtual void WriteProperty(const std::string& name, const PropertyValue& value,
                             const PropertyValue& defaultValue) = 0;
};
