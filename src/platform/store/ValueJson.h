#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Value.h"

namespace rt {

// Reads the JSON that Value::toJson() writes back into a value: numbers with a fraction or
// exponent are doubles, others integers (doubles beyond 32 bits); the tagged objects give the
// kinds JSON lacks ({"$undefined":true}, {"$date":ms}, {"$double":"NaN"}, {"$vector.int":[...]},
// {"$vector.uint":[...]}, {"$vector.double":[...]}, {"$vector.object":[...],"$type":"..."},
// "$fixed":true, {"$bytes":"hex"}, {"$array":[...],"$assoc":{...}}, {"$class":"name",...},
// and "$id" / {"$ref":n} for shared containers). Any other member starting with '$', a
// cycle, or nesting deeper than the save format takes, is an error, with the reason in
// `error`.
std::optional<Value> valueFromJson(std::string_view text, std::string* error);

}  // namespace rt
