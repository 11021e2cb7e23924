/*
 * Reads a package.json and produces either complete PackageContents or an error text.
 * readPackage() loads the text, parses it and hands the document to readContents(), which collects
 * the symbol names, reads each symbol, then the sounds and the root, and finally has NestingCheck
 * follow the clips into each other. Checks deep inside report by throwing FieldError;
 * readPackage() catches it, along with any other exception, and puts the file name in front. No
 * state outlives a call.
 */
#include "runtime/assets/PackageReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/assets/JsonField.h"
#include "runtime/assets/PackageLimits.h"
#include "runtime/assets/SymbolReader.h"
#include "runtime/json/JsonReader.h"

namespace rt {

using namespace limits;

namespace {

std::string readDocument(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw FieldError("package not found");
  auto size = std::filesystem::file_size(file, ec);
  if (ec) throw FieldError("cannot read: " + ec.message());
  // Refused by the file's size, before any of its text is read into memory.
  if (size > kMaxDocumentBytes) throw FieldError("larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw FieldError("cannot read");
  return text.str();
}

SymbolDef readSymbol(const JsonField& f, const std::string& name, const std::filesystem::path& folder,
                     const SymbolNames& known) {
  // The first key present in the order image, shape, text decides the kind, and an object with
  // none of them is read as a clip. One that has both "image" and "text" is therefore an image.
  if (f.member("image").present()) return readImageSymbol(f, folder);
  if (f.member("shape").present()) return readShapeSymbol(f);
  if (f.member("text").present()) return readTextSymbol(f);
  return readClipSymbol(f, name, known);
}

// Walks the nesting of clip symbols: finds cycles, too deep nesting and frames that need too many objects.
class NestingCheck {
 public:
  // Both arguments are kept as references and must outlive the check.
  NestingCheck(const PackageContents& c, const JsonField& symbols) : contents_(c), symbols_(symbols) {}

  // Objects one frame of `name` can have alive at once (itself included).
  long instances(const std::string& name) {
    // A finished symbol is answered from the map, so one that is placed in many clips is walked
    // once. `name` must be a key of the symbols, since the lookup below is dereferenced unchecked.
    auto done = instances_.find(name);
    if (done != instances_.end()) return done->second;
    const auto* timeline = std::get_if<Timeline>(&contents_.symbols.find(name)->second);
    if (!timeline) return instances_[name] = 1;
    chain_.push_back(name);
    // The clip itself counts as 1. A layer counts with its widest placement only, and the layers
    // add up: if one layer places symbols of 3 and 1 objects and another a symbol of 1, the total
    // is 1 + 3 + 1 = 5.
    long total = 1;
    for (std::size_t li = 0; li < timeline->layers.size(); ++li) {
      long widest = 0;
      for (const auto& p : timeline->layers[li].placements) {
        JsonField at = symbols_.member(name).member("layers").element(li);
        // chain_ holds the clips from the starting symbol down to this one. The test has to come
        // before the recursive call, which would never end on a cycle.
        if (std::find(chain_.begin(), chain_.end(), p.symbol) != chain_.end())
          at.fail("symbol \"" + p.symbol + "\" contains itself (" + chainText(p.symbol) + ")");
        if (int(chain_.size()) >= kMaxNesting)
          at.fail("symbols nest deeper than " + std::to_string(kMaxNesting) + " (" + chainText(p.symbol) + ")");
        widest = std::max(widest, instances(p.symbol));
      }
      total += widest;
      // Tested after each layer. A finished count is itself within the limit, so the total can
      // reach at most twice the limit before it is caught and cannot overflow.
      if (total > kMaxInstancesPerFrame)
        symbols_.member(name).fail("one frame needs more than " + std::to_string(kMaxInstancesPerFrame) +
                                   " objects");
    }
    chain_.pop_back();
    return instances_[name] = total;
  }

 private:
  std::string chainText(const std::string& last) const {
    std::string s;
    for (const auto& c : chain_) s += c + " -> ";
    return s + last;
  }
  const PackageContents& contents_;
  const JsonField& symbols_;
  std::vector<std::string> chain_;
  std::map<std::string, long, std::less<>> instances_;
};

PackageContents readContents(const nlohmann::json& doc, const std::filesystem::path& folder,
                             const std::string& displayPath) {
  JsonField top(&doc, "");
  if (!doc.is_object()) top.fail("expected a JSON object");
  PackageContents c;
  c.path = displayPath;
  c.folder = folder;
  top.member("format").integer(1, 1);

  JsonField symbols = top.member("symbols");
  // The names are gathered before any symbol is read, so a clip can be checked against symbols
  // that stand later in the document.
  SymbolNames names;
  if (symbols.present()) {
    for (auto& n : symbols.objectKeys(kMaxSymbols)) {
      if (n.empty() || n.size() > kMaxNameLength) symbols.fail("symbol name \"" + n.substr(0, 32) + "\" is empty or too long");
      names.insert(n);
    }
  }
  for (const auto& n : names) c.symbols.emplace(n, readSymbol(symbols.member(n), n, folder, names));

  JsonField sounds = top.member("sounds");
  if (sounds.present()) {
    for (auto& id : sounds.objectKeys(kMaxSounds)) c.sounds.emplace(id, readPackageFile(sounds.member(id), folder));
  }

  JsonField root = top.member("root");
  // A document with neither symbols nor sounds is not a sound library and fails on its missing
  // root. A sound library that does give a root fails too, because no symbol can match it.
  bool soundLibrary = sounds.present() && names.empty();
  if (root.present() || !soundLibrary) {
    c.root = root.string(kMaxNameLength);
    if (!names.contains(c.root)) root.fail("unknown symbol \"" + c.root + "\"");
  }

  // Comes after the symbols are read, because it follows placements from one to another through c.
  NestingCheck nesting(c, symbols);
  for (const auto& n : names) nesting.instances(n);
  return c;
}

}  // namespace

PackageReadResult readPackage(const std::filesystem::path& folder, const std::string& displayPath) {
  std::string file = displayPath + "/package.json";
  PackageReadResult result;
  try {
    std::string text = readDocument(folder / "package.json");
    if (!resolveInside(folder, folder / "package.json")) throw FieldError("leads outside the package folder");
    std::string why;
    std::optional<nlohmann::json> doc = readJson(text, &why);
    if (!doc) throw FieldError("not usable JSON: " + why);
    result.contents = readContents(*doc, folder, displayPath);
  } catch (const FieldError& e) {
    result.error = file + ": " + e.what();
  } catch (const std::exception& e) {
    result.error = file + ": cannot be read: " + e.what();
  } catch (...) {
    result.error = file + ": cannot be read";
  }
  if (result.error.size()) result.contents.reset();
  return result;
}

}  // namespace rt
