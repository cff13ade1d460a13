/*
 * Turns a map of typed values into a checksummed text and back. encode_store writes a line for
 * each value through quote and number_text, then an end line with the hash. decode_store works
 * from the outside in: header, end line, hash, and only then the value lines, which go through
 * parse_line. The first problem ends the reading with a reason, so a caller gets the complete map
 * or nothing. What quote and number_text write must stay readable by unquote and the number
 * parsers, so change them in pairs.
 */
#include "platform/store_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr const char* kHeader = "holdout-store 1\n";

uint32_t fnv1a(const char* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, so the hash
    // is the same on every platform.
    h ^= uint8_t(p[i]);
    h *= 16777619u;
  }
  return h;
}

// Reads a quoted string at s[pos]; on success pos is just past the closing quote.
bool unquote(const std::string& s, size_t& pos, std::string& out) {
  if (pos >= s.size() || s[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < s.size()) {
    char c = s[pos++];
    if (c == '"') return true;
    // quote() escapes these bytes, so a raw one means the text did not come from it.
    if (uint8_t(c) < 0x20 || c == 0x7F) return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= s.size()) return false;
    char e = s[pos++];
    switch (e) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        if (pos + 2 > s.size()) return false;
        auto hex = [](char h) -> int {
          if (h >= '0' && h <= '9') return h - '0';
          if (h >= 'a' && h <= 'f') return h - 'a' + 10;
          if (h >= 'A' && h <= 'F') return h - 'A' + 10;
          return -1;
        };
        int hi = hex(s[pos]), lo = hex(s[pos + 1]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        pos += 2;
        break;
      }
      default:
        return false;
    }
  }
  return false;  // no closing quote
}

// Numbers are read and written with from_chars/to_chars: the same text under every locale,
// where strtod and printf would write and expect a decimal comma under some.
bool parse_int(const std::string& s, int64_t& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // from_chars stops quietly at the first character it cannot use: "12x" gives 12 with p at the x,
  // so p must have reached the end.
  return ec == std::errc() && p == end && !s.empty();
}

bool parse_double(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // from_chars also accepts "inf" and "nan"; isfinite refuses them.
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(v);
}

std::string number_text(int64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The shortest text that reads back to the same double.
std::string number_text(double v) {
  char buf[64];
  // A NaN or infinity is stored as 0: parse_double would refuse it, and one refused line makes the
  // whole file unreadable.
  auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0);
  return std::string(buf, r.ptr);
}

bool fail(std::string* why, const std::string& msg) {
  if (why) *why = msg;
  return false;
}

// Adds one line's value to `out`, which already holds the earlier lines' values; that is how a
// repeated key shows up. On failure the earlier values stay in `out`, and decode_store drops them.
bool parse_line(const std::string& line, StoreValues& out, std::string* why) {
  if (line.size() < 3 || line[1] != ' ') return fail(why, "a line without a type");
  char type = line[0];
  size_t pos = 2;
  std::string key;
  if (!unquote(line, pos, key)) return fail(why, "a badly quoted key");
  if (pos >= line.size() || line[pos] != ' ') return fail(why, "a key without a value");
  ++pos;
  std::string rest = line.substr(pos);
  if (out.count(key)) return fail(why, "a key given twice");
  switch (type) {
    case 'i': {
      int64_t v;
      if (!parse_int(rest, v)) return fail(why, "a bad whole number");
      out[key] = v;
      return true;
    }
    case 'd': {
      double v;
      if (!parse_double(rest, v)) return fail(why, "a bad number");
      out[key] = v;
      return true;
    }
    case 'b':
      if (rest != "0" && rest != "1") return fail(why, "a bad flag");
      out[key] = rest == "1";
      return true;
    case 't': {
      std::string v;
      size_t p = 0;
      // p stands just past the closing quote, so anything after it is refused.
      if (!unquote(rest, p, v) || p != rest.size()) return fail(why, "a badly quoted text");
      out[key] = std::move(v);
      return true;
    }
    default:
      return fail(why, "an unknown value type");
  }
}

}  // namespace

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped; this way UTF-8 text passes through unchanged.
        if (uint8_t(c) < 0x20 || c == 0x7F) {
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(uint8_t(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string encode_store(const StoreValues& values) {
  std::string out = kHeader;
  char buf[64];
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int64_t>(&value)) {
      out += "i " + quote(key) + " " + number_text(*i) + "\n";
    } else if (auto* d = std::get_if<double>(&value)) {
      out += "d " + quote(key) + " " + number_text(*d) + "\n";
    } else if (auto* b = std::get_if<bool>(&value)) {
      out += "b " + quote(key) + (*b ? " 1\n" : " 0\n");
    } else {
      out += "t " + quote(key) + " " + quote(std::get<std::string>(value)) + "\n";
    }
  }
  // The hash is taken before the end line is added, over the same bytes that decode_store hashes
  // up to end_start.
  std::snprintf(buf, sizeof buf, "end %zu %08x\n", values.size(), fnv1a(out.data(), out.size()));
  return out + buf;
}

std::optional<StoreValues> decode_store(const std::string& text, std::string* why) {
  std::string header = kHeader;
  if (text.compare(0, header.size(), header) != 0) {
    fail(why, text.empty() ? "the file is empty" : "the file is not a saved-data file");
    return std::nullopt;
  }
  // The end line: the last line of the file.
  if (text.size() < header.size() + 1 || text.back() != '\n') {
    fail(why, "the file is cut short");
    return std::nullopt;
  }
  // Starting at size() - 2 steps over the final newline, so this finds the one that ends the line
  // before.
  size_t end_start = text.rfind('\n', text.size() - 2);
  end_start = end_start == std::string::npos ? 0 : end_start + 1;
  if (end_start < header.size()) {
    fail(why, "the file is cut short");
    return std::nullopt;
  }
  std::string end_line = text.substr(end_start, text.size() - 1 - end_start);
  size_t count = 0;
  unsigned hash = 0;
  char tail = 0;
  // Exactly 2 conversions means nothing follows the hash: a character after it would fill `tail`
  // and make 3.
  if (std::sscanf(end_line.c_str(), "end %zu %8x%c", &count, &hash, &tail) != 2) {
    fail(why, "the file is cut short");
    return std::nullopt;
  }
  if (hash != fnv1a(text.data(), end_start)) {
    fail(why, "the file is damaged (its check does not match)");
    return std::nullopt;
  }
  StoreValues out;
  size_t pos = header.size();
  int line_no = 2;
  while (pos < end_start) {
    // The byte before end_start is a newline, so the search finds one before the end line.
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl - pos);
    std::string what;
    if (!parse_line(line, out, &what)) {
      fail(why, "line " + std::to_string(line_no) + ": " + what);
      return std::nullopt;
    }
    pos = nl + 1;
    ++line_no;
  }
  // parse_line refuses repeated keys, so the map's size equals the number of value lines.
  if (out.size() != count) {
    fail(why,
         "the file holds " + std::to_string(out.size()) + " values, not " + std::to_string(count));
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
