// Lights up the edges of the picture, in waves that travel along x.

const mediump float pi = 3.14159;

uniform lowp vec3 trackingPlasmaColor;
uniform mediump vec2 trackingPlasmaStep;  // From a sample to its neighbours.
uniform mediump float trackingPlasmaAnimationFactor;

mediump float contrastAcross(sampler2D image, mediump vec2 centre, mediump vec2 direction) {
  mediump vec2 offset = direction * trackingPlasmaStep;
  return abs(texture2D(image, centre - offset).r - texture2D(image, centre + offset).r);
}

lowp vec4 trackingPlasma(lowp vec4 color, sampler2D image, mediump vec2 coordinate) {
  mediump float edge = contrastAcross(image, coordinate, vec2(1.0, 0.0)) +
                       contrastAcross(image, coordinate, vec2(0.0, 1.0)) +
                       contrastAcross(image, coordinate, vec2(1.0, 1.0)) +
                       contrastAcross(image, coordinate, vec2(1.0, -1.0));
  mediump float wave = 2.0 * sin(2.0 * pi * (coordinate.x - trackingPlasmaAnimationFactor));
  mediump float alpha = edge * wave * wave;
  return vec4(color.rgb * (1.0 - alpha) + trackingPlasmaColor * alpha, color.a);
}
