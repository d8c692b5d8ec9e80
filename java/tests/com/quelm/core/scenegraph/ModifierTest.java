package com.quelm.core.scenegraph;

import static com.quelm.core.scenegraph.SceneProbe.matrixOf;
import static com.quelm.core.scenegraph.SceneProbe.modifiersOf;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quelm.core.scenegraph.drivers.GeoDriver;
import com.quelm.core.scenegraph.drivers.TargetSizeDriver;
import com.quelm.core.scenegraph.modifiers.*;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;

class ModifierTest extends SceneFixture {
  private <T extends Modifier> void check(
      T modifier, String atFirst, Consumer<T> change, String changed) {
    node.setModifiers(own(modifier));
    assertEquals(atFirst, modifiersOf(node).trim());
    change.accept(modifier);
    node.setModifiers((Modifier) null);
    assertEquals(changed, modifiersOf(node).trim());
    modifier.setEnabled(false);
    assertEquals("", modifiersOf(node));
  }

  @Test
  void everyKindReachesTheFrame() {
    check(new AABBFitModifier(true), "fit=1", m -> m.setFit(false), "fit=0");
    check(new BrightnessModifier(), "brightness=1", m -> m.setBrightness(-1), "brightness=0");
    check(new DepthGroupModifier(3), "group=3", m -> m.setDepthGroup(-1), "group=-1");
    check(new DepthMaskModifier(false), "mask=0", m -> m.setDepthMask(true), "mask=1");
    check(new FocusableModifier(), "focusable=1", m -> m.setFocusable(false), "focusable=0");
    check(new OpacityModifier(), "opacity=1", m -> m.setOpacity(0.25f), "opacity=0.25");
    check(new PickableModifier(), "pickable=1", m -> m.setPickable(false), "pickable=0");
    check(new RelativeRotationModifier(), "relative=0",
        m -> m.setRelativeRotation(true), "relative=1");
    check(new RenderPassModifier(150), "pass=150", m -> {}, "pass=150");
    check(new SizeModifier(), "size=1", m -> m.setSize(7), "size=7");
    check(new AnchorModifier(), "anchor=0x0 stickUp=0 clamp=0",
        m -> m.setStickUpFlatThings(true), "anchor=0x0 stickUp=1 clamp=0");
    check(new AnchorModifier(), "anchor=0x0 stickUp=0 clamp=0",
        m -> m.setClampSizeOnScreen(true), "anchor=0x0 stickUp=0 clamp=1");
  }

  @Test
  void aMaterialCarriesEveryOverride() {
    Consumer<MaterialModifier> setAll = material -> {
      material.setOpacity(0.5f);
      material.setAmbientColor(1, 2, 3, 4);
      material.setDiffuseColor(5, 6, 7, 8);
      material.setSpecularColor(9, 10, 11, 12);
      material.setShininess(200);
      material.setUseBlending(false);
      material.setUseLighting(true);
      material.setTexture(null);
    };
    check(new MaterialModifier("skin"), "material=skin", setAll,
        "material=skin ambient=1,2,3,4 diffuse=5,6,7,8 specular=9,10,11,12 alpha=8 shininess=200"
            + " blending=0 lit=1 texture=0");
  }

  @Test
  void anAnchorAndAPlaceOnEarthDriveANode() {
    var anchor = own(new AnchorModifier());
    anchor.setTargetSize(3, 2);
    var geo = own(new GeoDriver());
    geo.setLocation(0.009, 5, 100);
    geo.setDeviceLocation(0, 5, 40);
    node.setModifiers(anchor);
    node.setDrivers(geo, own(new TargetSizeDriver()));
    assertArrayEquals(new float[] {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 995.1685f, 60, 1},
        matrixOf(node), 1e-3f);
  }
}
