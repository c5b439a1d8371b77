// Toolchain WebGL functions replaced for the game's renderer.
//
// Asking WebGL whether a framebuffer is complete waits until the GPU process has carried out every
// command sent before the question. SDL's renderer asks each time it draws into another texture
// (the frame, kept layers, kept poses): several times a frame, and in a browser without a graphics
// card each wait takes the GPU's whole frame of work onto the page's thread (about 120 ms in the
// frame that shows the game after loading). Its targets are RGBA textures of nonzero size within
// the size limit, a combination WebGL guarantees complete, so the answer is known without asking.
mergeInto(LibraryManager.library, {
  emscripten_glCheckFramebufferStatus__sig: 'ii',
  emscripten_glCheckFramebufferStatus: function (target) {
    return 0x8CD5;  // FRAMEBUFFER_COMPLETE
  },
});
