#include <emscripten.h>

#include "platform/files/write_behind.h"

namespace files {

// The page's folder is memory, kept in IndexedDB a moment later, so nothing needs to wait there.
// Under node the folder is the disk, where each replacement (a new file, a rename, the folder
// opened) costs more than many frames and holds the frame, as writes run inline: node's environment
// says how long they may wait.
std::chrono::milliseconds WriteBehindDelay() {
    return std::chrono::milliseconds(EM_ASM_INT({ return Module['zibbetWriteBehindMs'] || 0; }));
}

}  // namespace files
