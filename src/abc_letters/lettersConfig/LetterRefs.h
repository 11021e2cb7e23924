#pragma once
#include <memory>

#include "abc_letters/LetterConfig.h"

// The settings classes LetterA to LetterZ by letter number: a new settings object of letter 1 to 26, or null
// for another number.
namespace LetterRefs {
std::shared_ptr<LetterConfig> create(int letterNumber);
}
