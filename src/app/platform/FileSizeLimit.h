#pragma once

namespace quillbrook {

// Makes a write past the process's file-size limit (`ulimit -f`) fail with EFBIG, as a write to a
// full disk fails, instead of ending the process with SIGXFSZ: the save then reports that it could
// not be made, and what it held stays in memory. Called at start-up, before any file is written;
// safe to call again.
void ignoreFileSizeLimitSignal();

} // namespace quillbrook
