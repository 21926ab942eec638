#pragma once

namespace platform {
class Engine;
}

namespace content {

// Registers the scene "Gallery": labelled pages of every mesh, image and sprite registered in
// the resources, and a page with a line in each of the game's fourteen languages. A tap shows
// the next page; with autoAdvanceFrames > 0 the pages also turn by themselves.
// It opens at page firstPage (the balls come first, twelve to a page).
void registerGalleryScene(platform::Engine& engine, int autoAdvanceFrames = 0, int firstPage = 0);

}  // namespace content
