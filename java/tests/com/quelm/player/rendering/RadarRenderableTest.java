package com.quelm.player.rendering;

import android.graphics.Bitmap;
import com.quelm.player.rendering.renderable.RadarRenderable;
import org.junit.jupiter.api.Test;

class RadarRenderableTest extends ContentFixture {
  private RadarRenderable showRadar(Bitmap point) {
    RadarRenderable radar = new RadarRenderable(plain(BLUE), point, plain(RED), shaders);
    radar.setSize(SIDE, SIDE);
    radar.setPointSize(2);
    radar.setDeviceLocation(0, 30);
    radar.setPointLocation("east", 0, 30.01);
    showInPixels(radar);
    return radar;
  }

  @Test
  void everySetterReachesThePicture() {
    RadarRenderable radar = showRadar(plain(GREEN));
    radar.setPointLocation("south", -0.005, 30);
    radar.setFocusedPoint("south");
    assertDraws(BLUE);
    assertPixel(GREEN, 18, 10);
    assertPixel(RED, 10, 14);

    radar.setShowFocusedPoint(false);
    radar.removeRadarPoint("east");
    radar.setDeviceRotationMatrix(new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    radar.reset();
    draw();
    assertPixel(GREEN, 10, 2);
    assertPixel(BLUE, 10, 6);
    assertPixel(BLUE, 2, 10);
  }

  @Test
  void nullsAndAShortMatrixChangeNothing() {
    RadarRenderable radar = showRadar(plain(GREEN));
    radar.setDeviceRotationMatrix(null);
    radar.setDeviceRotationMatrix(new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    radar.setPointLocation(null, 5, 5);
    radar.removeRadarPoint(null);
    radar.setFocusedPoint(null);
    draw();
    assertPixel(GREEN, 18, 10);
  }

  @Test
  void withoutAllItsBitmapsThereIsNone() {
    showRadar(null);
    assertLogged("RadarRenderableJNI: Could not get bitmap info!");
    showRadar(Bitmap.createBitmap(1, 1, Bitmap.Config.ALPHA_8));
    assertLogged("Unsupported bitmap format");
    assertDraws(BLACK);
  }
}
