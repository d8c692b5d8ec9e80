// The fragment stage of all luma-packing programs. Each sample is bilinear, so one that lies between
// four texels is their mean: a grid of 2 x 2 samples covers 4 x 4 texels, one of 3 x 3 covers 6 x 6.

uniform sampler2D uniTexSampler0;
uniform vec2 uniSrcStep;
uniform float uniDstStep;

varying vec2 varFirstSample;

float lumaAt(vec2 place) {
  return texture2D(uniTexSampler0, place).r;
}

vec3 rowOfThree(vec2 first, float gap) {
  return vec3(lumaAt(first), lumaAt(first + vec2(gap, 0.0)), lumaAt(first + vec2(2.0 * gap, 0.0)));
}

float gridOfNine(vec2 first, vec2 gap, vec3 outerWeights, vec3 middleWeights) {
  return dot(outerWeights, rowOfThree(first, gap.x)) +
         dot(middleWeights, rowOfThree(first + vec2(0.0, gap.y), gap.x)) +
         dot(outerWeights, rowOfThree(first + vec2(0.0, 2.0 * gap.y), gap.x));
}

float pixel(float index) {
#ifdef PACK_4
  vec2 first = varFirstSample + vec2(index * uniDstStep, 0.0);
#else
  vec2 first = varFirstSample;
#endif

#if defined(BLOCK_4X4)
  return 0.25 * (lumaAt(first) + lumaAt(first + vec2(uniSrcStep.x, 0.0)) +
                 lumaAt(first + vec2(0.0, uniSrcStep.y)) + lumaAt(first + uniSrcStep));
#elif defined(BLOCK_6X6)
  return gridOfNine(first, uniSrcStep, vec3(1.0 / 9.0), vec3(1.0 / 9.0));
#elif defined(BLUR_6X6)
  return gridOfNine(first, 0.875 * uniSrcStep, vec3(0.05, 0.08, 0.05), vec3(0.08, 0.46, 0.08));
#else
  return lumaAt(first);
#endif
}

void main() {
#ifdef PACK_4
  gl_FragColor = vec4(pixel(0.0), pixel(1.0), pixel(2.0), pixel(3.0));
#else
  gl_FragColor = vec4(pixel(0.0), 0.0, 0.0, 1.0);
#endif
}
