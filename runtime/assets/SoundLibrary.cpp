/*
 * Copies a package's sound ids and file paths into a map and hands it to the sound backend.
 */
#include "runtime/assets/SoundLibrary.h"

#include <map>

#include "runtime/sound/Sound.h"

namespace rt {

void installSoundLibrary(const Package& library) {
  std::map<std::string, std::string> files;
  for (auto& id : library.soundIds()) files[id] = library.soundFile(id);
  Sound::backend().setLibrary(std::move(files));
}

}  // namespace rt
