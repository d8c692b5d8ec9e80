// The fragment stage of everything that the engine draws. GenericShaderOptions sets the defines.

#ifdef ENABLE_TEXTURE_EXTERNAL_OES
#extension GL_OES_EGL_image_external : require
#endif

#ifdef ENABLE_UNIFORM_COLOR
uniform mediump vec4 uniColor;
#endif

#ifdef ENABLE_PER_VERTEX_LIGHTING
varying lowp vec4 varLight;
#endif

#ifdef ENABLE_ALPHA_TEST
uniform lowp float uniAlphaTestReference;
#endif

#ifdef ENABLE_TEXTURE_MATRIX
uniform highp mat4 uniTextureMatrix;
#endif

#ifdef ENABLE_PER_VERTEX_TEXTURE_MATRIX
varying mediump mat4 varTextureMatrix;
#endif

#ifdef ENABLE_TEXTURE2D_1
uniform sampler2D uniTexSampler1;
#endif

#ifdef ENABLE_TEXTURE2D_0
#ifdef ENABLE_TEXTURE_EXTERNAL_OES
uniform samplerExternalOES uniTexSampler0;
#else
uniform sampler2D uniTexSampler0;
#endif

#ifndef ENABLE_POINT_SPRITES
varying mediump vec2 varTexCoord0;
#endif

mediump vec2 textureCoordinate() {
#if !defined(ENABLE_POINT_SPRITES)
  return varTexCoord0;
#elif !defined(ENABLE_TEXTURE_MATRIX)
  return gl_PointCoord;
#elif defined(ENABLE_PER_VERTEX_TEXTURE_MATRIX)
  return (varTextureMatrix * vec4(gl_PointCoord, 0.0, 1.0)).st;
#else
  return (uniTextureMatrix * vec4(gl_PointCoord, 0.0, 1.0)).st;
#endif
}

mediump vec4 sampleTexture0(mediump vec2 coordinate) {
#if defined(ENABLE_TEXTURE_SPLIT_ALPHA) && !defined(ENABLE_POINT_SPRITES)
  mediump vec2 left = vec2(0.5 * coordinate.s, coordinate.t);
  return vec4(texture2D(uniTexSampler0, left).rgb,
              texture2D(uniTexSampler0, left + vec2(0.5, 0.0)).r);
#else
  return texture2D(uniTexSampler0, coordinate);
#endif
}

mediump vec4 textureColor(mediump vec2 coordinate) {
#if !defined(ENABLE_TEXTURE2D_1)
  return sampleTexture0(coordinate);
#elif defined(ENABLE_YUV_TEXTURING)
  mediump float y = sampleTexture0(coordinate).r;
#ifdef YUV_MODE_NV21
  mediump vec2 uv = texture2D(uniTexSampler1, coordinate).ar - 0.5;
#else
  mediump vec2 uv = texture2D(uniTexSampler1, coordinate).ra - 0.5;
#endif
  // BT.709, full range.
  return vec4(y + 1.57481 * uv.y, y - 0.18732 * uv.x - 0.46813 * uv.y, y + 1.8556 * uv.x, 1.0);
#else
  return vec4(1.0);
#endif
}
#endif  // ENABLE_TEXTURE2D_0

// The source of the chosen effect follows this one.
#ifdef FX_TRACKING_PLASMA
lowp vec4 trackingPlasma(lowp vec4 color, sampler2D image, mediump vec2 coordinate);
#endif
#ifdef FX_TRACKING_LITE
mediump vec4 trackingLite(lowp vec4 color, mediump vec2 coordinate);
#endif

void main() {
#if defined(ENABLE_UNIFORM_COLOR)
  mediump vec4 color = uniColor;
#elif defined(ENABLE_PER_VERTEX_LIGHTING)
  mediump vec4 color = varLight;
#else
  mediump vec4 color = vec4(1.0);
#endif

#ifdef ENABLE_TEXTURE2D_0
  color *= textureColor(textureCoordinate());
#endif

#if defined(ENABLE_ALPHA_TEST) && defined(ALPHA_FUNC_GREATER)
  if (color.a <= uniAlphaTestReference) discard;
#endif

#ifdef FX_TRACKING_PLASMA
  color = trackingPlasma(color, uniTexSampler0, varTexCoord0);
#endif
#ifdef FX_TRACKING_LITE
  color = trackingLite(color, varTexCoord0);
#endif

  gl_FragColor = color;
}
