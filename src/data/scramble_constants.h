#pragma once
// The fixed byte codes of the two text scramblers. Every reader and writer of package files
// uses these values; changing one makes every existing package unreadable.
//
// Chosen so that no marker, escape or filler byte is a blank (32) or a byte 0:
//  - the marker bases are at least 128, outside printable ASCII, and base + 9 stays below the
//    escape code;
//  - the escape code 255 can never be the result of lowering a code by the field shift, so the
//    field scrambler is exact for every text of the codes 1 to 255;
//  - the filler codes are printable, non-blank ASCII.

#include <cstdint>

namespace velmora::data {

inline constexpr int FieldMarkerBase = 0xB0; // 176: field markers 177..185
inline constexpr int KeyedMarkerBase = 0xD0; // 208: keyed markers 209..217
inline constexpr int BlankEscapeCode = 0xFF; // stands for a shifted code of 32 (a blank)
inline constexpr int FillerFirstCode = 0x21; // '!'
inline constexpr int FillerLastCode = 0x7E;  // '~'
inline constexpr int MinShift = 1;
inline constexpr int MaxShift = 9;
inline constexpr int BlankCode = 32;

static_assert(FieldMarkerBase >= 128 && FieldMarkerBase + MaxShift < BlankEscapeCode);
static_assert(KeyedMarkerBase >= 128 && KeyedMarkerBase + MaxShift < BlankEscapeCode);
static_assert(FillerFirstCode > BlankCode && FillerLastCode < 127);
static_assert(BlankEscapeCode != BlankCode && BlankEscapeCode != 0 && BlankEscapeCode <= 255);

} // namespace velmora::data
