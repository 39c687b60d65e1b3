// Every test program draws and plays the game's own pictures and sounds, as the game does, whether or
// not a test composes the game's scene.
#include "app/art/game_art.h"
#include "app/sound/game_clips.h"

namespace {

const bool kInstalled = [] {
    art::InstallGameArt();
    sound::InstallGameClips();
    return true;
}();

}  // namespace
