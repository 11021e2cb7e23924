/*
 * Makes a fresh config object for a letter number by calling the matching entry in a table of
 * factory functions.
 */
#include "abc_letters/lettersConfig/LetterRefs.h"

#include <array>
#include <functional>

#include "abc_letters/lettersConfig/LetterC.h"
#include "abc_letters/lettersConfig/LetterF.h"
#include "abc_letters/lettersConfig/LetterG.h"
#include "abc_letters/lettersConfig/LetterI.h"
#include "abc_letters/lettersConfig/LetterJ.h"
#include "abc_letters/lettersConfig/LetterM.h"
#include "abc_letters/lettersConfig/LetterN.h"
#include "abc_letters/lettersConfig/PlainLetters.h"

namespace {

// Returns the base pointer, so different classes share one function type; T needs a default
// constructor.
template <class T>
std::shared_ptr<LetterConfig> make() {
  return std::make_shared<T>();
}

using Factory = std::shared_ptr<LetterConfig> (*)();
// Position is the letter number minus 1, so the order matters: number 3 calls entry 2, LetterC.
constexpr std::array<Factory, 26> kRefs = {
    make<LetterA>, make<LetterB>, make<LetterC>, make<LetterD>, make<LetterE>, make<LetterF>, make<LetterG>,
    make<LetterH>, make<LetterI>, make<LetterJ>, make<LetterK>, make<LetterL>, make<LetterM>, make<LetterN>,
    make<LetterO>, make<LetterP>, make<LetterQ>, make<LetterR>, make<LetterS>, make<LetterT>, make<LetterU>,
    make<LetterV>, make<LetterW>, make<LetterX>, make<LetterY>, make<LetterZ>};

}  // namespace

std::shared_ptr<LetterConfig> LetterRefs::create(int letterNumber) {
  // Numbers such as 0 or 27 give null, which the caller must handle.
  if (letterNumber < 1 || letterNumber > int(kRefs.size())) return nullptr;
  return kRefs[size_t(letterNumber - 1)]();
}
