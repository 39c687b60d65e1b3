// Which clips began to play lately, so that a headless run can tell what a player would have heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace audio {

// Kept until a clip starts in a later frame; a tap between frames counts with the frame before it.
void NoteClipStarted(const engine::Scene& scene, const std::string& clip);
// The clips started in the scene's current frame and after it, in the order they began.
std::vector<std::string> ClipsStartedThisFrame(const engine::Scene& scene);

}  // namespace audio
