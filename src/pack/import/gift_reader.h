#pragma once
// Reads a question bank in GIFT, the plain-text format of open learning platforms:
//
//   bank      := (question | category | comment | blank line)*
//   category  := "$CATEGORY:" path                       one line
//   comment   := "//" ...                                 whole line
//   question  := ["::" title "::"] ["[" format "]"] text ["{" answers "}" [text]]
//                                                         ends at a blank line
//   answers   := "" (essay) | "T" | "TRUE" | "F" | "FALSE" ["#" feedback ["#" feedback]]
//              | "#" numerical | choice+ ["####" general feedback]
//   choice    := ("=" | "~") ["%" percent "%"] text ["->" match] ["#" feedback]
//   numerical := number [":" tolerance] | number ".." number, or choices of those
//   escapes   := "\~" "\=" "\#" "\{" "\}" "\:" "\\" and "\n" (a line break)
//
// Text after the answers makes a missing-word question (the blank is shown as "_____"); a
// question without answers is a description.

#include "pack/import/bank.h"

namespace velmora::pack {

BankReadResult readGift(const QString& text, const QString& fileName);

} // namespace velmora::pack
