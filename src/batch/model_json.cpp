// JSON model text: writing with exact floats, reading with the file's checks.
#include "batch/model_json.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "batch/model_json_fast.h"
#include "model/catalogue.h"

namespace trox {
namespace {

// The one NaN pattern written as plain "nan"; floatJson and Reader::real share it, so that the
// short form returns to the same bits.
constexpr uint32_t quietNanBits = 0x7FC00000u;
// Upper limit for list lengths, chosen so that a block number always fits the int16_t fields that
// refer to it.
constexpr int64_t wordMax = std::numeric_limits<int16_t>::max();

// "nan:0x" and exactly eight hex digits that make a NaN.
bool nanBits(const std::string& text, uint32_t& bits) {
  // Six characters of prefix and eight digits make 14, so the loop below always sees exactly 32
  // bits of digits.
  if (text.size() != 14 || text.compare(0, 6, "nan:0x") != 0) return false;
  bits = 0;
  for (std::size_t i = 6; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    // Each digit moves the earlier ones up by four bits: after "7" and "F" the value is 0x7F.
    bits = bits << 4 | static_cast<uint32_t>(digit);
  }
  // Refuses well-formed patterns that are not NaNs, such as 0x7F800000, which is infinity.
  return std::isnan(std::bit_cast<float>(bits));
}

// Reading state: the first problem found, with where it was.
struct Reader {
  // Empty as long as nothing has failed.
  std::string problem;

  // Keeps the first message and drops later ones. The constant false result lets checks be chained
  // with && and stop at the first failure.
  bool fail(const std::string& where, const std::string& what) {
    if (problem.empty()) problem = where + what;
    return false;
  }

  // Reads one integer member into a 16-bit field. A missing key gives the fallback, or fails when
  // required. The fallback is not range-checked, and low..high must lie within int16_t for the
  // final cast to keep the value.
  bool integer(const Json& object, const char* key, int64_t low, int64_t high, int64_t fallback,
               bool required, const std::string& where, int16_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) return fail(where, std::string("\"") + key + "\" missing");
      out = static_cast<int16_t>(fallback);
      return true;
    }
    int64_t value = 0;
    if (it->is_number_integer()) {
      value = it->get<int64_t>();
    } else if (it->is_number_float() && std::isfinite(it->get<float>()) &&
               std::trunc(it->get<float>()) == it->get<float>() &&
               std::fabs(it->get<float>()) <= 1.0e9f) {
      // By here the real is whole and no larger than 1e9 in size, so the conversion is exact: 3.0
      // is taken as 3, while 3.5 falls through to the error.
      value = static_cast<int64_t>(it->get<float>());
    } else {
      return fail(where, std::string("\"") + key + "\" is not an integer");
    }
    // Compared in 64 bits before narrowing; otherwise 70000 would wrap to 4464 and might pass as a
    // valid number.
    if (value < low || value > high) {
      return fail(where, std::string("\"") + key + "\" = " + std::to_string(value) + " outside " +
                             std::to_string(low) + ".." + std::to_string(high));
    }
    out = static_cast<int16_t>(value);
    return true;
  }

  // Accepts the forms floatJson writes, and integers as well, so a hand-written 2 works like 2.0.
  // An integer beyond 24 bits is rounded to the nearest float: 16777217 becomes 16777216.
  bool real(const Json& value, const std::string& where, float& out) {
    if (value.is_number_float()) {
      out = value.get<float>();
      return true;
    }
    if (value.is_number_integer()) {
      out = static_cast<float>(value.get<int64_t>());
      return true;
    }
    if (value.is_number_unsigned()) {
      out = static_cast<float>(value.get<uint64_t>());
      return true;
    }
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (text == "inf" || text == "-inf") {
        out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        return true;
      }
      if (text == "nan") {
        // Built from the bit pattern so that the result does not depend on which NaN the platform
        // would supply.
        out = std::bit_cast<float>(quietNanBits);
        return true;
      }
      uint32_t bits = 0;
      if (nanBits(text, bits)) {
        out = std::bit_cast<float>(bits);
        return true;
      }
    }
    return fail(where, "a parameter is not a number");
  }

  // A misspelt optional key would otherwise look absent and silently take its fallback; "input_1",
  // say, would leave input1 at 0.
  bool onlyKeys(const Json& object, std::initializer_list<const char*> keys,
                const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* key : keys) known = known || it.key() == key;
      if (!known) return fail(where, "unknown key \"" + it.key() + "\"");
    }
    return true;
  }
};

// dump() without an indent puts the whole value on one line, which gives modelJsonText its one
// entry per line.
std::string compact(const Json& value) { return value.dump(); }

// The library's document builder, keeping the text of the first parse error
// instead of throwing it.
struct DocumentParser : nlohmann::detail::json_sax_dom_parser<Json> {
  std::string error;

  // The false turns off the base builder's exceptions, so a syntax error makes sax_parse return
  // false.
  explicit DocumentParser(Json& document) : json_sax_dom_parser(document, false) {}

  // Hides the base method rather than overriding it. It is still the one called, because sax_parse
  // is a template on the handler's own type, so a DocumentParser pointer must be passed, not a
  // pointer to its base.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    error = ex.what();
    // "[json.exception.parse_error.101] parse error at ..." without the tag.
    const std::size_t tag = error.find("] ");
    // The 2 skips the "] " itself. A message without the leading tag is kept whole.
    if (error.rfind("[json.exception", 0) == 0 && tag != std::string::npos) error.erase(0, tag + 2);
    return json_sax_dom_parser::parse_error(position, token, ex);
  }
};

}  // namespace

// Finite values stay numbers; the rest become strings that Reader::real turns back into the same
// bits. A NaN with any other pattern, sign bit included, is spelt out, as in "nan:0xFFC00000".
Json floatJson(float value) {
  if (std::isfinite(value)) return Json(value);
  if (std::isinf(value)) return Json(value < 0 ? "-inf" : "inf");
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (bits == quietNanBits) return Json("nan");
  char text[24];
  std::snprintf(text, sizeof text, "nan:0x%08" PRIX32, bits);
  return Json(text);
}

Json modelJson(const ModelStore& model) {
  Json blocks = Json::array();
  for (const BlockNode& block : model.blocks) {
    Json params = Json::array();
    for (float value : block.params) params.push_back(floatJson(value));
    Json entry = Json::object();
    entry["type"] = block.type;
    entry["input1"] = block.input1;
    entry["input2"] = block.input2;
    entry["x"] = block.x;
    entry["y"] = block.y;
    entry["params"] = std::move(params);
    blocks.push_back(std::move(entry));
  }
  Json links = Json::array();
  for (const LinkSegment& link : model.links) {
    Json entry = Json::object();
    entry["x1"] = link.x1;
    entry["y1"] = link.y1;
    entry["x2"] = link.x2;
    entry["y2"] = link.y2;
    entry["sourceBlock"] = link.sourceBlock;
    entry["direction"] = link.direction;
    links.push_back(std::move(entry));
  }
  Json document = Json::object();
  document["blocks"] = std::move(blocks);
  document["links"] = std::move(links);
  return document;
}

// Lays out the outer levels by hand and leaves each entry to compact(). Members other than the two
// lists follow on one line each, such as the order and stateCount that runInfo adds.
std::string modelJsonText(const Json& document) {
  // Keys in a fixed order: blocks and links first, then whatever else is there.
  std::string text = "{";
  bool first = true;
  // Writes the separator belonging before a member, so no comma is left after the last one
  // whichever members are present.
  auto key = [&](const std::string& name) {
    text += first ? "\n  \"" : ",\n  \"";
    text += name + "\": ";
    first = false;
  };
  for (const char* list : {"blocks", "links"}) {
    const auto it = document.find(list);
    if (it == document.end()) continue;
    key(list);
    // Handled apart so that an empty list stays on one line as [].
    if (it->empty()) {
      text += "[]";
      continue;
    }
    text += "[";
    for (std::size_t i = 0; i < it->size(); ++i) {
      text += (i == 0 ? "\n    " : ",\n    ") + compact((*it)[i]);
    }
    text += "\n  ]";
  }
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() == "blocks" || it.key() == "links") continue;
    key(it.key());
    text += compact(*it);
  }
  text += "\n}\n";
  return text;
}

bool modelFromJson(const std::string& text, std::vector<BlockNode>& blocks,
                   std::vector<LinkSegment>& links, std::string& problem) {
  return readPlainModelJson(text, blocks, links) ||
         modelFromJsonDocument(text, blocks, links, problem);
}

bool modelFromJsonDocument(const std::string& text, std::vector<BlockNode>& blocks,
                           std::vector<LinkSegment>& links, std::string& problem) {
  Reader reader;
  Json document;
  DocumentParser parser(document);
  if (!Json::sax_parse(text, &parser)) {
    problem = "not valid JSON: " + parser.error;
    return false;
  }
  if (!document.is_object() || !document.contains("blocks") || !document["blocks"].is_array()) {
    problem = "no \"blocks\" list";
    return false;
  }
  const Json& blockList = document["blocks"];
  const Json emptyList = Json::array();
  const Json& linkList = document.contains("links") ? document["links"] : emptyList;
  if (!linkList.is_array()) {
    problem = "\"links\" is not a list";
    return false;
  }
  if (static_cast<int64_t>(blockList.size()) > wordMax ||
      static_cast<int64_t>(linkList.size()) > wordMax) {
    problem = "more than 32767 blocks or segments";
    return false;
  }
  const int64_t count = static_cast<int64_t>(blockList.size());

  std::vector<BlockNode> newBlocks;
  for (std::size_t i = 0; i < blockList.size(); ++i) {
    const std::string where = "block " + std::to_string(i + 1) + ": ";
    const Json& entry = blockList[i];
    if (!entry.is_object()) {
      problem = where + "not an object";
      return false;
    }
    BlockNode block;
    bool good = reader.onlyKeys(entry, {"type", "input1", "input2", "x", "y", "params"}, where) &&
                reader.integer(entry, "type", 1, blockTypeCount, 0, true, where, block.type) &&
                reader.integer(entry, "input1", 0, count, 0, false, where, block.input1) &&
                reader.integer(entry, "input2", 0, count, 0, false, where, block.input2) &&
                reader.integer(entry, "x", INT16_MIN, INT16_MAX, 0, false, where, block.x) &&
                reader.integer(entry, "y", INT16_MIN, INT16_MAX, 0, false, where, block.y);
    if (good && block.input2 != 0 && !isTwoInputType(block.type)) {
      good = reader.fail(where, "type " + std::to_string(block.type) + " takes no second input");
    }
    if (good && entry.contains("params")) {
      const Json& params = entry["params"];
      if (!params.is_array() || static_cast<int64_t>(params.size()) > wordMax) {
        good = reader.fail(where, "\"params\" is not a list of at most 32767 numbers");
      }
      for (std::size_t k = 0; good && k < params.size(); ++k) {
        float value = 0;
        good = reader.real(params[k], where, value);
        block.params.push_back(value);
      }
    }
    if (!good) {
      problem = reader.problem;
      return false;
    }
    newBlocks.push_back(std::move(block));
  }

  std::vector<LinkSegment> newLinks;
  for (std::size_t i = 0; i < linkList.size(); ++i) {
    const std::string where = "link " + std::to_string(i + 1) + ": ";
    const Json& entry = linkList[i];
    if (!entry.is_object()) {
      problem = where + "not an object";
      return false;
    }
    LinkSegment link;
    int16_t direction = 0;
    const bool good =
        reader.onlyKeys(entry, {"x1", "y1", "x2", "y2", "sourceBlock", "direction"}, where) &&
        reader.integer(entry, "x1", INT16_MIN, INT16_MAX, 0, true, where, link.x1) &&
        reader.integer(entry, "y1", INT16_MIN, INT16_MAX, 0, true, where, link.y1) &&
        reader.integer(entry, "x2", INT16_MIN, INT16_MAX, 0, true, where, link.x2) &&
        reader.integer(entry, "y2", INT16_MIN, INT16_MAX, 0, true, where, link.y2) &&
        reader.integer(entry, "sourceBlock", 0, count, 0, false, where, link.sourceBlock) &&
        reader.integer(entry, "direction", directionRight, directionDown, directionRight, false,
                       where, direction);
    if (!good) {
      problem = reader.problem;
      return false;
    }
    link.direction = static_cast<uint8_t>(direction);
    newLinks.push_back(link);
  }
  blocks = std::move(newBlocks);
  links = std::move(newLinks);
  return true;
}

}  // namespace trox
