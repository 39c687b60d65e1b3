/*
 * Keeps one list of clip names for the whole process, tagged with a scene and a frame. A note with
 * another tag empties the list before adding its clip; a query with another tag gets nothing and
 * leaves the list alone.
 */
#include "platform/audio/clip_log.h"

#include "platform/engine/scene.h"

namespace audio {

namespace {

struct Log {
    const engine::Scene* scene = nullptr;
    std::int64_t frame = -1;
    std::vector<std::string> clips;
};

Log& TheLog() {
    static Log log;
    return log;
}

}  // namespace

void NoteClipStarted(const engine::Scene& scene, const std::string& clip) {
    Log& log = TheLog();
    if (log.scene != &scene || log.frame != scene.FrameCount()) {
        log.scene = &scene;
        log.frame = scene.FrameCount();
        log.clips.clear();
    }
    log.clips.push_back(clip);
}

std::vector<std::string> ClipsStartedThisFrame(const engine::Scene& scene) {
    const Log& log = TheLog();
    if (log.scene != &scene || log.frame != scene.FrameCount()) return {};
    return log.clips;
}

}  // namespace audio
