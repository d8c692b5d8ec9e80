package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.model.TextureBase;
import com.quelm.core.scenegraph.Modifier;

/** Overrides, in a model's materials of one name, the values that have been set here. */
public final class MaterialModifier extends Modifier {
  public MaterialModifier(String materialName) {
    super(alloc(materialName));
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setAmbientColor(float r, float g, float b, float a) {
    setAmbientColor(ptr, r, g, b, a);
  }

  public void setDiffuseColor(float r, float g, float b, float a) {
    setDiffuseColor(ptr, r, g, b, a);
  }

  public void setSpecularColor(float r, float g, float b, float a) {
    setSpecularColor(ptr, r, g, b, a);
  }

  /** The alpha of all three colours. */
  public void setOpacity(float opacity) {
    setOpacity(ptr, opacity);
  }

  public void setShininess(float shininess) {
    setShininess(ptr, shininess);
  }

  public void setUseBlending(boolean blending) {
    setUseBlending(ptr, blending);
  }

  public void setUseLighting(boolean lighting) {
    setUseLighting(ptr, lighting);
  }

  /** Null takes the model's texture away. */
  public void setTexture(TextureBase texture) {
    setTexture(ptr, texture);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(String materialName);

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setAmbientColor(long handle, float r, float g, float b, float a);

  private static native void setDiffuseColor(long handle, float r, float g, float b, float a);

  private static native void setSpecularColor(long handle, float r, float g, float b, float a);

  private static native void setOpacity(long handle, float opacity);

  private static native void setShininess(long handle, float shininess);

  private static native void setUseBlending(long handle, boolean blending);

  private static native void setUseLighting(long handle, boolean lighting);

  private static native void setTexture(long handle, Object texture);
}
