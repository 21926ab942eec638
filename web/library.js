// JavaScript the game's C++ calls. SDL's audio for the browser calls two of Emscripten's helpers
// that nothing else pulls into the build; depending on them here brings them in.
mergeInto(LibraryManager.library, {
  rollmerge_web_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  rollmerge_web_deps: function () {},
});
