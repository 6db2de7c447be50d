#pragma once
// Format version 2 and later: the career in a compact encoding of our own. Clubs and items are
// written once each in a table and referred to by their index; integers are varints, so a
// fixture takes two bytes and a whole career a few kilobytes.
//
// Every field is listed once, for both directions, with the format version it first appeared
// in (`io(2, team.teamName)`). A file of an older version lacks the fields that came later and
// the reader leaves them at their defaults; so a new field is added by raising kNewestVersion
// to N and listing the field with N, never by changing the lines above it. A field that leaves
// in version N stays listed, as io(since, N, field): files before N still carry it.
#include "core/GameSave.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace compactFormat {

// The first version in this encoding (version 1 is cereal's, FormatV1) and the one written.
inline constexpr std::uint32_t kFirstVersion = 2;
// Version 3 added the match log and the season totals (apps, shots, passes, place, ranking).
inline constexpr std::uint32_t kNewestVersion = 3;

// The payload of the newest version.
std::string encode(const GameSave& save);
// Reads a payload of version `version` (kFirstVersion up to the newest) into a fresh graph.
// What it allocates stays within the save limits, whatever the file claims. Throws
// std::exception on malformed input.
GameSave decode(std::string_view payload, std::uint32_t version);

} // namespace compactFormat
