// The named sprites and clips of the game. The scene assembly fills it from art/ and hands out
// plain pointers; the bank owns every asset and outlives the scene.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio_clip.h"
#include "platform/sprite.h"

namespace lw {

class AssetBank {
 public:
  // Adds (or replaces) a sprite under its name and returns the stored one.
  Sprite& AddSprite(Sprite sprite) {
    auto& slot = sprites_[sprite.name];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return *slot;
  }
  AudioClip& AddClip(AudioClip clip) {
    auto& slot = clips_[clip.name];
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
  }
  // Null when there is no such asset.
  const Sprite* FindSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
  }
  const AudioClip* FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
  }
  const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
  const std::map<std::string, std::unique_ptr<AudioClip>>& clips() const { return clips_; }

 private:
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace lw
