#pragma once

#include <string>

// The parents menu's texts (lines broken by hand: interface texts do not wrap).
namespace parents_texts {

extern const char* const kDearParentsTitle;
extern const char* const kDearParentsBody;
extern const char* const kContactTitle;
// The art credits of the build: <assets>/credits.txt, or a short line when it cannot be read.
std::string Credits();

}  // namespace parents_texts
