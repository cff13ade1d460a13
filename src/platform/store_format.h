#pragma once
// The text format of a saved-data file.
//
//   holdout-store 1
//   i "levelik" 12
//   d "volume" 0.3
//   b "w2_kupene" 1
//   t "kvalita" "low"
//   end 4 1f3a9c0d
//
// One value per line: a type letter (i whole number, d real number, b flag, t text), the key
// and the value. Keys and texts are quoted; inside quotes a backslash escapes \\ \" \n \r \t
// and \xHH for any other byte below 0x20 or 0x7F, so no value can break a line or a quote.
// The last line gives the number of values and an FNV-1a hash of every byte before it: a
// file cut short or damaged fails the check and is never half read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

using StoreValue = std::variant<int64_t, double, bool, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

std::string encode_store(const StoreValues& values);

// The values, or nullopt with `why` set when the text is not a whole, valid store file.
std::optional<StoreValues> decode_store(const std::string& text, std::string* why);

// Quoting used by the format (exposed for tests).
std::string quote(const std::string& s);

}  // namespace platform
