#pragma once

namespace platform {

// glibc's malloc settings for the whole process, set before any other thread starts: the threads
// that paint the first images and later the mixer's worker and llvmpipe's would otherwise each
// keep an arena of their own (eight per core allowed) holding what they freed, and big buffers
// (pictures, music blocks) always get pages of their own that go back when freed. Elsewhere than
// glibc it does nothing.
void applyAllocatorSettings(int arenas);

}  // namespace platform
