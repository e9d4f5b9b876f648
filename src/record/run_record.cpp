/*
 * Turns a run record into one line of JSON and back, refusing anything malformed or out of range
 * on the way in. Writing packs each car's slide frames as gaps, then bytes, then base64 text.
 * Reading undoes those steps, and the text entry point checks size and syntax before handing the
 * document to the field-by-field reader. The helpers share one error string: the first failure
 * fills it and ends the parse, so a result holds either a complete record or a message, not a
 * half-filled record.
 */
#include "record/run_record.h"

#include <limits>

namespace lw {

namespace {

// Marks the document as a run record and carries the simulation version, so one lookup settles
// both.
constexpr const char* kVersionKey = "lanewise-run";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A slide takes 18 frames and a car answers only at rest, so two slides of one car are at least
// 18 frames apart: a car holds at most this many in the longest run.
constexpr std::size_t kMaxSteersPerCar = kMaxRunFrames / 18 + 1;

// Each three bytes become four characters; a remainder of one byte gives two characters and of two
// bytes gives three, with no padding. The reserve rounds up to match: 1 byte gives (4 + 2) / 3 =
// 2.
std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts through unsigned char stop a byte of 0x80 or more from being sign-extended over
    // its neighbours' bits.
    const auto n = (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                   (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    if (rest == 2) out += kAlphabet[(n >> 6) & 63];
  }
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // One character beyond a group of four carries six bits, too few for a byte, so no encoding has
  // such a length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    // Only the low `held` bits still matter; older ones shift off the top of the unsigned value
    // harmlessly. The count runs 6, 12 to 4, 10 to 2, 8 to 0 across a group of four characters.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // The bits left over from the last character must be zero, so that each byte string has one
  // spelling only.
  if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
  return out;
}

// Accepts `low` to `high` inclusive and writes `value` only on success. A number spelled 1.0 is
// refused, since JSON parsing makes it a float.
template <class T>
bool ReadInteger(const nlohmann::json& doc, const char* key, T low, T high, T& value, std::string& error) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) {
    error = std::string("has no whole number \"") + key + "\"";
    return false;
  }
  // Read as the widest type of its sign first, so that a number beyond T is caught, not wrapped.
  if (it->is_number_unsigned()) {
    const auto wide = it->get<std::uint64_t>();
    // The `low > 0` test comes first because a negative bound cast to unsigned would become huge
    // and refuse every valid value.
    if (wide > static_cast<std::uint64_t>(high) || (low > 0 && wide < static_cast<std::uint64_t>(low))) {
      error = std::string("has \"") + key + "\" out of range";
      return false;
    }
    value = static_cast<T>(wide);
    return true;
  }
  const auto wide = it->get<std::int64_t>();
  if (wide < static_cast<std::int64_t>(low) ||
      (wide > 0 && static_cast<std::uint64_t>(wide) > static_cast<std::uint64_t>(high))) {
    error = std::string("has \"") + key + "\" out of range";
    return false;
  }
  value = static_cast<T>(wide);
  return true;
}

// May leave `end` partly filled when it fails; the caller then discards the whole record.
bool ReadOutcome(const nlohmann::json& doc, RunOutcome& end, std::string& error) {
  const auto it = doc.find("end");
  if (it == doc.end() || !it->is_object()) {
    error = "has no \"end\"";
    return false;
  }
  const auto& e = *it;
  constexpr std::int32_t kMostPoints = std::numeric_limits<std::int32_t>::max();
  if (!ReadInteger<std::uint32_t>(e, "frame", 1, kMaxRunFrames, end.frame, error) ||
      !ReadInteger<std::int32_t>(e, "score", 0, kMostPoints, end.score, error) ||
      !ReadInteger<std::int32_t>(e, "coins", 0, kMostPoints, end.coins, error) ||
      !ReadInteger<std::int32_t>(e, "catches", 0, kMostPoints, end.catches, error))
    return false;
  const auto half = e.find("half");
  if (half == e.end() || !half->is_string() || (*half != "left" && *half != "right")) {
    error = "has no \"half\" of \"left\" or \"right\" in its end";
    return false;
  }
  end.half = half->get<std::string>();
  return true;
}

}  // namespace

nlohmann::ordered_json RunOutcome::ToJson() const {
  return {{"frame", frame}, {"score", score}, {"coins", coins}, {"catches", catches}, {"half", half}};
}

// Frames must rise strictly from 1 or more, because the unsigned subtraction would wrap on a
// falling one and the decoder refuses a gap of zero. Example: frames 18 and 318 give gaps 18 and
// 300; 300 is written low seven bits first as AC 02, so the bytes 12 AC 02 become "EqwC".
std::string EncodeSteers(const std::vector<std::uint32_t>& frames) {
  std::string bytes;
  std::uint32_t last = 0;
  for (const std::uint32_t frame : frames) {
    std::uint32_t gap = frame - last;
    last = frame;
    do {
      const auto low = static_cast<unsigned char>(gap & 0x7F);
      gap >>= 7;
      bytes += static_cast<char>(gap ? (low | 0x80) : low);
    } while (gap);
  }
  return Base64(bytes);
}

// Empty text is valid and gives an empty list: a car that never changed lane.
std::optional<std::vector<std::uint32_t>> DecodeSteers(std::string_view text, std::string& error) {
  const std::optional<std::string> bytes = FromBase64(text);
  if (!bytes) {
    error = "has steering that is not URL-safe base64";
    return std::nullopt;
  }
  std::vector<std::uint32_t> frames;
  std::uint64_t frame = 0;
  std::uint64_t gap = 0;
  int shift = 0;
  for (const char c : *bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Five bytes, at shifts 0 to 28, are the most one gap may take. The 64-bit `gap` holds their
    // 35 bits without overflow, so an oversized value reaches the length check below intact.
    if (shift > 28) {
      error = "has a steering gap longer than a run";
      return std::nullopt;
    }
    gap |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte & 0x80) {
      shift += 7;
      continue;
    }
    // One spelling per number: no gap of zero (two slides in one frame), no padded zero bytes.
    if (gap == 0 || (shift > 0 && (byte & 0x7F) == 0)) {
      error = "has steering that does not rise frame by frame";
      return std::nullopt;
    }
    frame += gap;
    if (frame > kMaxRunFrames) {
      error = "has steering past the longest run";
      return std::nullopt;
    }
    if (frames.size() == kMaxSteersPerCar) {
      error = "has more steering than a car can take in the longest run";
      return std::nullopt;
    }
    frames.push_back(static_cast<std::uint32_t>(frame));
    gap = 0;
    shift = 0;
  }
  // A non-zero shift here means the last byte still promised another one.
  if (shift != 0) {
    error = "has steering cut off in the middle of a number";
    return std::nullopt;
  }
  return frames;
}

// The ordered JSON type keeps the fields in the order given here. Text in `game` and `ticket` must
// be valid UTF-8, since dump() throws on anything else.
std::string WriteRunRecord(const RunRecord& r) {
  nlohmann::ordered_json doc{{kVersionKey, r.simulation},
                             {"game", r.game},
                             {"seed", r.seed},
                             {"mode", r.mode == RunMode::Fast ? "fast" : "normal"},
                             {"track", r.track},
                             {"start", r.startFrame},
                             {"lanes", r.lanes},
                             {"steers", {EncodeSteers(r.steers[0]), EncodeSteers(r.steers[1])}},
                             {"end", r.end.ToJson()},
                             {"played", r.played}};
  // Left out rather than written as null, because the reader refuses a ticket that is not an
  // object.
  if (r.ticket) doc["ticket"] = *r.ticket;
  return doc.dump();
}

RunRecordParse ParseRunRecord(std::string_view text) {
  if (text.size() > kMaxRecordBytes) return {std::nullopt, "is larger than any run record can be"};
  // With exceptions turned off, bad syntax comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {std::nullopt, "is not a Lanewise run record (it is not JSON)"};
  return ParseRunRecordJson(doc);
}

RunRecordParse ParseRunRecordJson(const nlohmann::json& doc) {
  RunRecordParse result;
  std::string& error = result.error;
  // The key must be known to exist before the lookup below: operator[] on a const document does
  // not insert a missing one.
  if (!doc.is_object() || !doc.contains(kVersionKey)) {
    error = "is not a Lanewise run record (it has no \"lanewise-run\" version)";
    return result;
  }
  const nlohmann::json& version = doc[kVersionKey];
  if (!version.is_number_integer()) {
    error = "is not a Lanewise run record (its version is not a whole number)";
    return result;
  }
  // Checked before the other fields, so a record of another version is reported as such and not as
  // having a bad field. `r.simulation` then keeps its default, which is this same version.
  if (version != kSimulationVersion) {
    error = "is a record of simulation version " + version.dump() + "; this game plays version " +
            std::to_string(kSimulationVersion) + " only";
    return result;
  }
  RunRecord r;
  // Optional: when absent, `game` stays empty. The limit counts bytes, not characters.
  if (const auto game = doc.find("game"); game != doc.end()) {
    if (!game->is_string() || game->get_ref<const std::string&>().size() > 64) {
      error = "has a \"game\" that is not a short text";
      return result;
    }
    r.game = game->get<std::string>();
  }
  if (!ReadInteger<std::uint32_t>(doc, "seed", 0, std::numeric_limits<std::uint32_t>::max(), r.seed, error) ||
      !ReadInteger<int>(doc, "track", 1, 4, r.track, error) ||
      !ReadInteger<std::uint64_t>(doc, "start", 0, kMaxStartFrame, r.startFrame, error) ||
      !ReadInteger<std::int64_t>(doc, "played", 0, std::numeric_limits<std::int64_t>::max(), r.played, error))
    return result;
  const auto mode = doc.find("mode");
  if (mode == doc.end() || !mode->is_string() || (*mode != "normal" && *mode != "fast")) {
    error = "has no \"mode\" of \"normal\" or \"fast\"";
    return result;
  }
  r.mode = *mode == "fast" ? RunMode::Fast : RunMode::Normal;
  const auto lanes = doc.find("lanes");
  if (lanes == doc.end() || !lanes->is_array() || lanes->size() != 2) {
    error = "has no \"lanes\" of two cars";
    return result;
  }
  for (std::size_t car = 0; car < 2; ++car) {
    const auto& lane = (*lanes)[car];
    // JSON numbers compare by value, so 1.0 passes as 1 and is converted below, while true is not
    // a number and is refused.
    if (lane != 0 && lane != 1) {
      error = "has a car's lane other than 0 or 1";
      return result;
    }
    r.lanes[car] = lane.get<int>();
  }
  const auto steers = doc.find("steers");
  if (steers == doc.end() || !steers->is_array() || steers->size() != 2 || !(*steers)[0].is_string() ||
      !(*steers)[1].is_string()) {
    error = "has no \"steers\" of two cars";
    return result;
  }
  for (std::size_t car = 0; car < 2; ++car) {
    auto frames = DecodeSteers((*steers)[car].get_ref<const std::string&>(), error);
    if (!frames) return result;
    r.steers[car] = std::move(*frames);
  }
  if (!ReadOutcome(doc, r.end, error)) return result;
  // Copied whole without looking inside; only its being an object is checked.
  if (const auto ticket = doc.find("ticket"); ticket != doc.end()) {
    if (!ticket->is_object()) {
      error = "has a \"ticket\" that is not an object";
      return result;
    }
    r.ticket = *ticket;
  }
  // Set only once every field has passed; `error` is still empty at this point.
  result.record = std::move(r);
  return result;
}

}  // namespace lw
