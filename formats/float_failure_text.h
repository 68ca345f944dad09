// A floating-point failure in words: the sentence the window shows (with its full stop), or the
// same in a language of the catalogues.
#pragma once

#include <string>

#include "float_env.h"
#include "presentation.h"
#include "words.h"

namespace formats {

/// "Floating point overflow." and the like; without a language the window's text.
std::string FloatFailureText(calc::FloatFailure failure, const Words& words);

/// The same in the presentation's language (the page's).
std::string FloatFailureText(calc::FloatFailure failure, const Presentation& presentation);

}  // namespace formats
