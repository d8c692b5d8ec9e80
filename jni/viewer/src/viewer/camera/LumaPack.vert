// The vertex stage of all luma-packing programs. LumaPackProgram sets the defines and the precision.

attribute highp vec2 in_Vertex;
attribute highp vec2 in_TexCoord;

uniform vec2 uniSrcStep;

// Where the first sample of the first pixel lies.
varying vec2 varFirstSample;

void main() {
#if defined(BLOCK_4X4)
  varFirstSample = in_TexCoord - 0.5 * uniSrcStep;
#elif defined(BLOCK_6X6)
  varFirstSample = in_TexCoord - uniSrcStep;
#elif defined(BLUR_6X6)
  varFirstSample = in_TexCoord - 0.875 * uniSrcStep;
#elif defined(PACK_4)
  varFirstSample = vec2(4.0 * in_TexCoord.x, in_TexCoord.y);
#else
  varFirstSample = in_TexCoord;
#endif
  gl_Position = vec4(in_Vertex, 0.0, 1.0);
}
