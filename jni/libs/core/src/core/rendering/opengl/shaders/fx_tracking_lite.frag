// Sweeps a band of colour along x. It shows most where the picture is dark.

uniform lowp vec3 trackingLiteColor;
uniform mediump float trackingLiteAnimationFactor;  // Where the middle of the band is.

mediump vec4 trackingLite(lowp vec4 color, mediump vec2 coordinate) {
  mediump float offset = coordinate.x - trackingLiteAnimationFactor;
  mediump float alpha = (1.0 - color.r) * max(2.0 - 500.0 * offset * offset, 0.0);
  return vec4(color.rgb * (1.0 - alpha) + trackingLiteColor * alpha, color.a);
}
