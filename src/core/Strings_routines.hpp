// Strings_routines.hpp
// Small operations on the system's fixed-length text fields. A field is held without its blank
// tail: an operation that blanks the end of a line leaves the line shorter. None writes a message.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Real.hpp"

namespace Strings_routines {

//! The characters that make a line blank when it holds nothing else.
constexpr std::string_view WhiteSpace = " \t\f\v\r";

//! Text without its trailing blanks (the "trimmed part" of a fixed-length field).
std::string_view trimmed(std::string_view Text);

//! A value fitted to a field of Length characters: cut at Length, trailing blanks removed.
std::string fitField(std::string_view Text, int64 Length);

//! A value written in its full field of Length characters: cut at Length or padded with blanks.
std::string padField(std::string_view Text, int64 Length);

//! Copy of Path in which every "/" and "\" of its trimmed part becomes "\".
std::string BackslashPath(std::string_view Path);

//! Removes every occurrence of Ch from Line, closing up the rest (Ch a blank closes up blanks).
void RemoveChar(std::string& Line, char Ch);

//! Copy of Text with the letters "a" to "z" (only these) upper-cased.
std::string UpperCase(std::string_view Text);

//! Every "(" and ")" of Line becomes a blank.
void BlankParentheses(std::string& Line);

//! Cuts Line at the first occurrence of the first marker of the list that occurs in it at all
//! (list order decides, not position).
void CutAtMarker(std::string& Line, std::initializer_list<char> Markers);

//! Finds Sub in Text (trailing blanks of Sub included). Forwards from iStart (default 1), or, with
//! lBack, the last occurrence lying wholly within 1..iStart (default the length of Text).
//!   iFirst  out  optional; position of the match, 0 when none
//!   iLast   out  optional; iFirst + len(Sub) - 1, 0 when none
void FindSubstring(std::string_view Text, std::string_view Sub, const int64* iStart = nullptr,
                   int64* iFirst = nullptr, int64* iLast = nullptr, bool lBack = false);

} // namespace Strings_routines
