#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/SoundPcm.h"
#include "platform/media/SoundRecipe.h"

namespace rt {

class Sound;

// A recipe file that cannot be used. The message names the file, the sound
// and the field: `assets/sounds/a.json: sound "SeX": parts[1].freq: ...`.
class SoundRecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sounds of the asset library, by class name. Files hold
//   { "sounds": { "ClassName": { "gain", "length", "parts": [ ... ] } } }
// and each part is a "tone", a filtered "noise" burst or a run of "notes"
// (see assets/sounds/README.md). Recipes are checked when a file is loaded;
// the PCM of a sound is made when it is first asked for and then shared.
class SoundLibrary {
 public:
  // The library Sound::create uses, holding defaultDirectory()'s recipes.
  static SoundLibrary& shared();
  // assets/sounds of the source tree, or $VERDALIS_ASSETS_DIR/sounds.
  static std::string defaultDirectory();

  // Each throws SoundRecipeError and then changes nothing.
  void loadFile(const std::string& path);
  void loadDirectory(const std::string& dir);  // every *.json, in name order
  void loadJson(const std::string& text, const std::string& origin);

  bool has(const std::string& className) const;
  std::vector<std::string> names() const;
  const SoundRecipe* recipe(const std::string& className) const;
  // Synthesised on first request; null for an unknown name.
  std::shared_ptr<const SoundPcm> pcm(const std::string& className);
  std::shared_ptr<Sound> create(const std::string& className);
  void clear();

 private:
  struct Entry {
    std::string origin;
    SoundRecipe recipe;
    std::shared_ptr<const SoundPcm> pcm;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace rt
