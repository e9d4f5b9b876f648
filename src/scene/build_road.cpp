// The road part of the scene: the spawner's templates for the four tracks, the fast-mode switch
// on the settings popup, and the sound players with their clips.
#include <string>

#include "frame/pref_keys.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "road/audio_manager.h"
#include "road/difficulty_manager.h"
#include "road/obstacle.h"
#include "road/spawn_manager.h"
#include "scene/builders.h"
#include "scene/road_slots.h"
#include "scene/scene_builder.h"

namespace lw {

namespace {

// Slightly inside the 1.5-unit pictures, so a catch is a visible touch.
constexpr Vec2 kObjectBox{1.2f, 1.2f};
// A sixth of the width of an object's box at the same height, so a divider collides as a thin
// upright strip.
constexpr Vec2 kDividerBox{0.2f, 1.2f};

// The sprite is looked up once, here, and the closure keeps only the pointer, so the Sprite must
// live as long as the template is used. Type and box are captured by value because the closure
// runs after this call has returned.
Template RoadObject(SceneBuilder& b, const std::string& sprite, ObstacleType type, Vec2 box) {
  const Sprite* picture = b.SpriteNamed(sprite);
  return {sprite, [picture, type, box](GameObject& o) {
            o.AddComponent<Obstacle>().type = type;
            o.AddComponent<SpriteRenderer>().sprite = picture;
            auto& collider = o.AddComponent<BoxCollider>();
            collider.size = box;
            // Only Divider gets its own layer; a newly added type lands on the road-object layer
            // unless it is handled here.
            collider.layer = type == ObstacleType::Divider ? layers::kDivider : layers::kRoadObject;
          }};
}

// Templates come out in the order of kRoadSlots, one per slot, so an index into the row is also an
// index into the slots. A type named COINS on track 2 takes the sprite "obstacle/2/COINS".
std::vector<Template> TrackObjects(SceneBuilder& b, int track) {
  std::vector<Template> row;
  row.reserve(kRoadSlots.size());
  for (ObstacleType type : kRoadSlots)
    row.push_back(RoadObject(b, "obstacle/" + std::to_string(track) + "/" + ObstacleTypeName(type), type, kObjectBox));
  return row;
}

void BuildTemplates(SceneBuilder& b, SpawnManager& spawner) {
  // Both arrays list the spawner's fields in track order. If kTracks grows, each needs a new
  // entry: one left out would be null, and the loop below writes through it.
  std::vector<Template>* rows[keys::kTracks] = {&spawner.track1Objects, &spawner.track2Objects, &spawner.track3Objects,
                                                &spawner.track4Objects};
  Template* dividers[keys::kTracks] = {&spawner.track1Divider, &spawner.track2Divider, &spawner.track3Divider,
                                       &spawner.track4Divider};
  // Tracks count from 1, as in the sprite names, and the arrays from 0: track 3 fills rows[2],
  // which is track3Objects, and takes "divider/3".
  for (int track = 1; track <= keys::kTracks; ++track) {
    *rows[track - 1] = TrackObjects(b, track);
    *dividers[track - 1] = RoadObject(b, "divider/" + std::to_string(track), ObstacleType::Divider, kDividerBox);
  }
}

void BuildFastMode(SceneBuilder& b, DifficultyManager& difficulty) {
  // Found by name, so the popup must already exist: BuildScreens has to run before BuildRoad.
  // Otherwise the toggle and label pointers are left unassigned.
  GameObject* settings = b.scene.FindAny("PopUp.settingsPopUp");
  if (!settings) {
    log::Error("Scene: no settings popup for the fast-mode switch; fast mode keeps its saved choice");
    return;
  }
  DifficultyManager* target = &difficulty;
  // Fits the gap in the 1100-unit card: the switch spans -280 to -380 and its label -385 to -455,
  // between the effects row ending at -270 and the closing hint starting at -480.
  difficulty.fastModeToggle = &b.MakeToggle(
      "DifficultyManager.fastModeToggle", settings, UiRect::Centered(0, -330, 560, 100),
      [target](bool isOn) { target->SetFastMode(isOn); }, "FAST MODE");
  difficulty.fastModeLabel = &b.MakeLabel("DifficultyManager.fastModeLabel", settings,
                                          UiRect::Centered(0, -420, 760, 70), "FAST MODE DISABLED", 40,
                                          {0.8f, 0.84f, 0.92f, 1.f});
}

void BuildSound(SceneBuilder& b, AudioManager& audio) {
  // WireSoundLevels finds both sources by these object names; after a rename here, the music and
  // effects levels would no longer reach them.
  audio.musicSource = &b.MakeSource("AudioManager.musicSource", "musicSource", b.registry);
  audio.musicSource->loop = true;
  audio.soundSource = &b.MakeSource("AudioManager.soundSource", "soundSource", b.registry);
  audio.gameMusic = b.ClipAs("gameMusic", "music");
  audio.uiClick = b.ClipAs("uiClick", "click");
  audio.collect = b.ClipAs("collect", "collect");
  audio.winSound = b.ClipAs("winSound", "win");
  audio.loseSound = b.ClipAs("loseSound", "lose");
}

}  // namespace

// A manager absent from the registry object just has its part skipped, but the registry itself
// must be set.
void BuildRoad(SceneBuilder& b) {
  if (auto* spawner = b.registry->GetComponent<SpawnManager>()) BuildTemplates(b, *spawner);
  if (auto* difficulty = b.registry->GetComponent<DifficultyManager>()) BuildFastMode(b, *difficulty);
  if (auto* audio = b.registry->GetComponent<AudioManager>()) BuildSound(b, *audio);
}

}  // namespace lw
