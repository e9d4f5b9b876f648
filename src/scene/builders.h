// The parts of the scene assembly, run in this order by AssembleScene. Each part wires its own
// components; a later part finds what an earlier one made by name (scene.FindAny).
#pragma once

namespace lw {

class SceneBuilder;

void BuildFrame(SceneBuilder& b);         // registry, managers, states, the "Obstacles" container
void BuildWorld(SceneBuilder& b);         // camera, road picture, scenery, lines, start line
void BuildCars(SceneBuilder& b);          // the two cars
void BuildScreens(SceneBuilder& b);       // main menu, in-game screen, popups, settings, tutorial
void BuildRoad(SceneBuilder& b);          // spawner templates, difficulty (its toggle on the settings popup), sound
void BuildGarage(SceneBuilder& b);        // shop, tracks, statistics page, effects, brand panel
void BuildServices(SceneBuilder& b);      // adverts, games service, sharing, review, messaging
void WireSoundLevels(SceneBuilder& b);    // the settings' music and effects levels to the sources they set
void BuildPauseAndKeys(SceneBuilder& b);  // the pause overlay, the keys and pad buttons of the screens
void BuildSaveNotice(SceneBuilder& b);    // the card about the saved game, over everything (last), and
                                          // the menu's mark while nothing is saved
void BuildFeedback(SceneBuilder& b);      // end-of-run flash, picture burst and shake; the pace cue

}  // namespace lw
