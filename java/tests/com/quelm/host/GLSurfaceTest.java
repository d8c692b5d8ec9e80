package com.quelm.host;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.concurrent.CompletableFuture;
import org.junit.jupiter.api.Test;

class GLSurfaceTest {
  @Test
  void sharedContextsAreCurrentOnOneThreadEach() {
    try (GLSurface render = new GLSurface(3, 2); GLSurface camera = new GLSurface(1, 1, render)) {
      assertThrows(IllegalStateException.class, render::readPixels);
      render.makeCurrent();
      Runnable cameraThread = () -> {
        assertThrows(IllegalStateException.class, render::makeCurrent);
        camera.makeCurrent();
        GLSurface.fillExternalTexture(1, 2, 1, new int[] {0xffff0000, 0xff00ff00});
        assertEquals(0, GLSurface.takeError());
        GLSurface.releaseCurrent();
      };
      CompletableFuture.runAsync(cameraThread).join();
      assertEquals(6, render.readPixels().length);
    }
  }
}
